#pragma once

#include "workspace/types.h"

// Results of the last estimation, read by the commands that run estimations internally.
struct EstimationResults {
  double LastR2E = kMissing;
  double LastR2P = kMissing;
  Txlist LastEstimates{kMissing};
  Txlist LastRho{kMissing};
  Txlist LastBeta{kMissing};
};
