#pragma once

#include <string>
#include <vector>

#include "session/types.h"

struct Session;

// Stored bootstrap draws by result name; the four arrays stay aligned entry by entry. An entry
// whose run stored nothing (it stopped early) has no coefficient names and no values.
struct EstimationMemory {
  std::vector<std::string> EdsNames;
  std::vector<std::vector<std::string>> EdsCoefNames;
  std::vector<TVal> EdsValues;  // [entry][coefficient][draw]
  std::vector<int> EdsObsCount;

  void Clear() { *this = EstimationMemory{}; }
};

// `name` made unique among the stored names (letter case ignored): a name whose text after its
// first "_" (not its last character) is an integer counts up (run_5 -> run_6), any other name
// gets "_1" (model -> model_1 -> model_2).
std::string UniqueEdsName(const EstimationMemory& memory, std::string name);

// Appends an entry without values under the unique form of `name`; returns its index.
int RegisterEdsEntry(EstimationMemory& memory, const std::string& name);

// Fills a registered entry.
void StoreEdsValues(EstimationMemory& memory, int entry, std::vector<std::string> coefficient_names, TVal values,
                    int observation_count);
