#pragma once

#include <string>
#include <vector>

#include "session/types.h"

// The statistics table of the statistical computing commands.
struct TSAD {
  bool Initialized = false;
  int Seed = 0;
  int Replications = 0;
  std::vector<std::string> StatNames;
  TVal StatValues;  // [statistic][replication]
  Txlist StatEstimates;
  Txlist StatSE;
  Txlist StatT;
  bool UseStatistics = false;  // the evaluator reads this table instead of the data table

  int StatCount() const { return static_cast<int>(StatNames.size()); }
};
