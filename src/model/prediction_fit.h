#pragma once

#include <string>
#include <vector>

#include "model/estimate_options.h"
#include "session/types.h"

struct Session;

struct BetaRow {
  std::string Name;
  std::string Mark;                           // "", "*", "**", "***" from the stars of the three values together
  std::string BetaStars, MwrStars, RhoStars;  // of the values before the sign was applied
  double Beta = kMissing, Mwr = kMissing, Rho = kMissing;  // signed as the coefficient
  double R = kMissing;
};

struct FitResult {
  double R2E = kMissing, R2P = kMissing;
  std::vector<BetaRow> Beta;  // with /BETA only
};

// Classifies the cases by the linear predictor and the cut points, measures the fit (R²E, R²P),
// writes residuals and predictions into the data table on request and computes the predictive
// effects with /BETA. `estimates` = the K-1 coefficients, then the C-1 increasing cut points.
FitResult PredictAndFit(Session& session, const Txlist& estimates, const EstimateOptions& options, double weight_total);
