#pragma once

#include <optional>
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

// One row of the predictive effects table (/BETA).
struct PredictiveEffect {
  std::string Name;
  std::string Mark;                           // "", "*", "**", "***" from the stars of the three values together
  std::string BetaStars, MwrStars, RhoStars;  // of the values before the sign was applied
  double Beta = kMissing, Mwr = kMissing, Rho = kMissing;  // signed as the coefficient
  double R = kMissing;
};

// The least-squares fit of /OLS.
struct OlsResult {
  Txlist B;  // intercept first, then the predictors
  Txlist SE;
  Txlist Rho;  // signed effect sizes, same order
  double R2 = kMissing;
  bool Invertible = true;  // X'WX could be inverted; otherwise every number is missing
};

// The last estimation as one record: filled while it computes, printed once it is done, and read
// afterwards by the commands that estimate internally. ESTIMATE starts every run from a fresh one.
struct EstimationResults {
  // How far the run got; what is printed follows from it.
  enum class Stage {
    NotRun,        // stopped before the kernel (no model, constant Y, a sparse category)
    TooFewCases,   // a bootstrap sample weighed less than 2
    Singular,      // an iteration matrix could not be inverted
    Interrupted,   // Esc (or a signal in batch mode) ended the bootstrap between two passes
    NotOrdinal,    // estimated, but the cut points do not increase
    Fitted,        // estimated and fitted
    LeastSquares,  // /OLS
  };
  // Why residuals and predictions could not go into the data table, if they could not.
  enum class TableLink { Linked, ClipboardModel, TableChanged };

  Stage Reached = Stage::NotRun;

  // What other commands read: missing (one missing entry for the lists) unless the run got
  // that far. LastRho comes with the estimates, the others with the fit.
  double LastR2E = kMissing;
  double LastR2P = kMissing;
  Txlist LastEstimates{kMissing};  // the coefficients, then the cut points
  Txlist LastRho{kMissing};        // one per estimates-table row; /OLS: predictors, then the intercept
  Txlist LastBeta{kMissing};       // r of every predictor, with /BETA
  bool LastConverged = true;       // whether the full-sample pass of an ordinal run converged

  // The ordinal estimates table: the predictors, then the cut points.
  std::vector<EstimateRow> EstimatesTable;
  int PredictorCount = 0;
  double FullSampleLastStep = 0.0;  // the last step of the full-sample pass, for the note when it did not converge
  bool ExactCdf = false;            // the run used the exact normal distribution function ("$cdfprec")

  // The fit stage.
  TableLink Link = TableLink::Linked;
  bool ColumnsRequested = false;                         // /RES: or /PRED:
  std::optional<std::vector<PredictiveEffect>> Effects;  // with /BETA

  // /OLS: the fit and the row labels, "E(Y|X=0)" first.
  OlsResult LeastSquares;
  std::vector<std::string> LeastSquaresLabels;

  // Why a run that stopped before the kernel stopped (its message); empty otherwise.
  std::string LastFailure;
};
