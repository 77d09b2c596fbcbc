#pragma once

#include <array>
#include <string>
#include <vector>

#include "session/estimation_results.h"
#include "session/types.h"

// The fit stage of an ordinal estimation as computations on what it reads: no Session, no window,
// no output.

// The estimated model: b_1 .. b_(K-1), then the increasing cut points tau_1 .. tau_(C-1).
struct LatentModel {
  Txlist Coefficients;
  Txlist Cuts;
};

// The rows the fit stage walks: the data table's, with the model's cases marked, or the model's
// own cases.
struct CaseRows {
  int Count = 0;
  std::vector<const Txlist*> Predictors;          // current values of each predictor, Count long
  const std::vector<bool>* ModelCases = nullptr;  // which rows are model cases; null when all are
};

struct CaseClassification {
  Txlist LinearPredictor;  // per row; 0 outside the model
  Txlist Category;         // predicted category per row; missing outside the model
  Txlist Residual;         // per row; missing outside the model
  double MisclassifiedWeight = 0.0;
};

// Classifies the model cases by the linear predictor: the predicted category is the number of cut
// points strictly below it. `codes` and `weights` belong to the model cases, in row order. The
// residual is 0 for a case classified right, else the distance from the linear predictor to the
// nearer cut point of its observed category.
CaseClassification ClassifyCases(const CaseRows& rows, const LatentModel& model, const Txlist& codes,
                                 const Txlist& weights);

// Predictions on the scale of Y for every row with complete predictors (missing elsewhere): the
// latent interval of the predicted category mapped onto the Y values of the category
// (`y_coding`: code, lowest Y, highest Y). The outer categories end at the lowest and highest
// linear predictor, partial sums included, over all rows.
Txlist PredictOnYScale(const CaseRows& rows, const LatentModel& model,
                       const std::vector<std::array<double, 3>>& y_coding);

struct FitMeasures {
  double R2E = kMissing, R2P = kMissing;
};

// R²E and R²P from the misclassified weight against the category shares (`categories`: the codes
// with their weighted frequencies); a negative value becomes 0.
FitMeasures MeasureFit(const TTSF& categories, double weight_total, double misclassified_weight);

// The predictive effects (/BETA) of the predictors named `names`. `stacked_weights` weigh the
// linear predictor only when there are as many as rows; `rho` holds the predictors' effect sizes
// first.
std::vector<PredictiveEffect> PredictiveEffects(const CaseRows& rows, const CaseClassification& cases,
                                                const LatentModel& model, const Txlist& stacked_weights,
                                                const Txlist& codes, const Txlist& rho, double r2p,
                                                const std::vector<std::string>& names);
