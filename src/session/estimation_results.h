#pragma once

#include <string>
#include <vector>

#include "session/types.h"

// One row of the estimates table: a predictor or a cut point.
struct EstimateRow {
  std::string Label;  // predictor name, or "tau_1", "tau_2", ...
  double Estimate = kMissing;
  double Median = kMissing;
  double Lower = kMissing;  // "2.5 Perc"
  double Upper = kMissing;  // "97.5 Perc"
  double Rho = kMissing;
};

// Results of the last estimation, read by the commands that run estimations internally.
struct EstimationResults {
  double LastR2E = kMissing;
  double LastR2P = kMissing;
  Txlist LastEstimates{kMissing};
  Txlist LastRho{kMissing};
  Txlist LastBeta{kMissing};

  // Whether the last ordinal run's full-sample pass converged.
  bool LastConverged = true;
};
