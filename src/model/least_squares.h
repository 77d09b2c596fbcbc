#pragma once

#include "session/types.h"

struct Session;

// Weighted least squares of the model's Y (as built, not coded) on a constant and the predictors.
struct OlsResult {
  Txlist B;  // intercept first, then the predictors
  Txlist SE;
  Txlist Rho;  // signed effect sizes, same order
  double R2 = kMissing;
  bool Invertible = true;  // X'WX could be inverted; otherwise every number is missing
};

OlsResult OlsFit(const Session& session);
