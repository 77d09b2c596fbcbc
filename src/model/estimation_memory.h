#pragma once

#include <string>
#include <vector>

#include "workspace/types.h"

// Stored bootstrap draws by result name; the four arrays stay aligned entry by entry.
struct EstimationMemory {
  std::vector<std::string> EdsNames;
  std::vector<std::vector<std::string>> EdsCoefNames;
  std::vector<TVal> EdsValues;  // [entry][coefficient][draw]
  std::vector<int> EdsObsCount;

  void Clear() { *this = EstimationMemory{}; }
};
