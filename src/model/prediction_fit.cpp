/*
 * Turns an estimated latent model into per-row results. ClassifyCases computes each model case's
 * linear predictor, predicted category and residual, and sums the misclassified weight. MeasureFit
 * turns that weight into R²E and R²P. PredictiveEffects combines the classification, the cut
 * points and R²P into per-predictor effect sizes. PredictOnYScale maps linear predictors onto Y
 * values on its own. All of them walk the same CaseRows, whose predictor j pairs with coefficient
 * j.
 */
#include "model/prediction_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/effect_size.h"
#include "model/moments.h"
#include "model/rounding.h"

namespace {

// The predicted category: the number of cut points strictly below x.
double Category(const Txlist& cuts, double x) {
  double category = 0.0;
  for (double tau : cuts)
    if (tau < x) category += 1;
  return category;
}

// Residual of a case of code c with linear predictor xb and predicted category pred: 0 when
// right, else the distance to the nearer cut point of the observed category.
double Residual(const Txlist& cuts, double pred, int c, double xb) {
  if (pred == c) return 0.0;
  // Predicted too low: xb falls short of cuts[c-1], the lower bound of category c, so the residual
  // is positive. E.g. cuts {-1, 0.5}, c = 2, xb = 0 give pred 1 and residual 0.5.
  if (pred < c) return cuts[c - 1] - xb;
  // Predicted too high: xb lies past cuts[c], the upper bound of category c, so the residual is
  // negative.
  return cuts[c] - xb;
}

bool IsModelCase(const CaseRows& rows, int row) { return rows.ModelCases == nullptr || (*rows.ModelCases)[row]; }

}  // namespace

CaseClassification ClassifyCases(const CaseRows& rows, const LatentModel& model, const Txlist& codes,
                                 const Txlist& weights) {
  const Txlist& b = model.Coefficients;
  const auto count = static_cast<std::size_t>(rows.Count);
  CaseClassification cases;
  cases.LinearPredictor.assign(count, 0.0);
  cases.Category.assign(count, 0.0);
  cases.Residual.assign(count, kMissing);
  for (int d = 0; d < rows.Count; ++d) {
    if (!IsModelCase(rows, d)) {
      cases.Category[d] = kMissing;
      continue;
    }
    double sum = 0.0;
    for (std::size_t j = 0; j < b.size(); ++j) sum += b[j] * (*rows.Predictors[j])[d];
    cases.LinearPredictor[d] = sum;
    cases.Category[d] = Category(model.Cuts, sum);
  }
  const auto n = static_cast<int>(codes.size());
  // Second walk: i indexes codes and weights, which hold only model cases in row order, so it
  // advances only on model rows. Stopping at n keeps i inside codes when it is shorter than the
  // marked rows.
  for (int d = 0, i = 0; d < rows.Count && i < n; ++d) {
    if (!IsModelCase(rows, d)) continue;
    const int c = static_cast<int>(codes[i]);
    if (cases.Category[d] != c) cases.MisclassifiedWeight += weights[i];
    cases.Residual[d] = Residual(model.Cuts, cases.Category[d], c, cases.LinearPredictor[d]);
    ++i;
  }
  return cases;
}

Txlist PredictOnYScale(const CaseRows& rows, const LatentModel& model,
                       const std::vector<std::array<double, 3>>& y_coding) {
  const Txlist& b = model.Coefficients;
  const Txlist& cuts = model.Cuts;
  const int c_count = static_cast<int>(cuts.size()) + 1;
  const auto count = static_cast<std::size_t>(rows.Count);
  Txlist x(count, 0.0), predictions(count, kMissing);
  std::vector<bool> complete(count, true);
  // lo and hi follow every partial sum as terms are added, over all rows including incomplete
  // ones. They bound the outer categories' latent intervals.
  double lo = std::numeric_limits<double>::max(), hi = -std::numeric_limits<double>::max();
  for (int t = 0; t < rows.Count; ++t)
    for (std::size_t j = 0; j < b.size(); ++j) {
      const double v = (*rows.Predictors[j])[t];
      if (std::isnan(v)) {
        complete[t] = false;
        continue;
      }
      x[t] += b[j] * v;
      lo = std::min(lo, x[t]);
      hi = std::max(hi, x[t]);
    }
  for (int t = 0; t < rows.Count; ++t) {
    if (!complete[t]) continue;
    const int c = static_cast<int>(Category(cuts, x[t]));
    // Category 0 has no lower cut and the last category has no upper cut, so these ends use lo and
    // hi.
    const double lower = c >= 1 ? cuts[c - 1] : lo;
    const double upper = c <= c_count - 2 ? cuts[c] : hi;
    const double low = y_coding[c][1], high = y_coding[c][2];
    // Maps the latent interval linearly onto the category's Y range. E.g. interval [0, 2], Y range
    // [3, 5] and x = 0.5 give 2 * 0.5 / 2 + 3 = 3.5.
    predictions[t] = (high - low) * (x[t] - lower) / (upper - lower) + low;
  }
  return predictions;
}

FitMeasures MeasureFit(const TTSF& categories, double weight_total, double misclassified_weight) {
  double pmax = 0.0, gini = 0.0;
  for (const auto& category : categories) {
    // Counts are rounded half to even before the shares are formed. E.g. shares 0.5, 0.3 and 0.2
    // give gini 0.25 + 0.21 + 0.16 = 0.62 and pmax 0.5.
    const double p = RoundHalfEven(category.Count) / weight_total;
    pmax = std::max(pmax, p);
    gini += p * (1 - p);
  }
  const double e = RoundHalfEven(misclassified_weight) / weight_total;
  FitMeasures fit;
  // With e = 0.1 this gives R2E = 1 - 0.1 / 0.62 ≈ 0.839 and R2P = 1 - 0.1 / 0.5 = 0.8.
  fit.R2E = 1 - e / gini;
  fit.R2P = 1 - e / (1 - pmax);
  if (fit.R2E < 0) fit.R2E = 0;
  if (fit.R2P < 0) fit.R2P = 0;
  return fit;
}

std::vector<PredictiveEffect> PredictiveEffects(const CaseRows& rows, const CaseClassification& cases,
                                                const LatentModel& model, const Txlist& stacked_weights,
                                                const Txlist& codes, const Txlist& rho, double r2p,
                                                const std::vector<std::string>& names) {
  const Txlist& b = model.Coefficients;
  const Txlist& cuts = model.Cuts;
  const int c_count = static_cast<int>(cuts.size()) + 1;
  const double s = WeightedSD(cases.LinearPredictor, stacked_weights);
  double spread = 0.0;
  // Sums the absolute gaps between adjacent cut points. Divided by C-2 below, this gives the mean
  // gap, which is then scaled by the SD of the codes.
  for (int k = 2; k <= c_count - 1; ++k) spread += std::fabs(cuts[k - 1] - cuts[k - 2]);
  const double d = spread / (c_count - 2) * PopulationSD(codes);
  std::vector<PredictiveEffect> effects;
  for (std::size_t j = 0; j < b.size(); ++j) {
    const double sd = PopulationSD(*rows.Predictors[j]);
    PredictiveEffect effect;
    effect.Name = names[j];
    effect.R = b[j] * sd / std::sqrt(s * s + 1);
    // Beta = exp(-|d / (b_j * sd_j)|) lies in (0, 1], and a larger standardized coefficient moves
    // it toward 1.
    effect.Beta = 1 / std::exp(std::fabs(d / (b[j] * sd)));
    effect.Rho = std::fabs(rho[j]);
    effect.Mwr = std::sqrt(std::sqrt(r2p) * effect.Rho);
    effect.BetaStars = EffectStars(effect.Beta);
    effect.MwrStars = EffectStars(effect.Mwr);
    effect.RhoStars = EffectStars(effect.Rho);
    const std::size_t stars = effect.BetaStars.size() + effect.MwrStars.size() + effect.RhoStars.size();
    // The stars summed over the three measures choose the mark: 8 or more give ***, 5 to 7 give
    // **, and 2 to 4 give *.
    effect.Mark = stars > 7 ? "***" : stars > 4 ? "**" : stars > 1 ? "*" : "";
    // Signs are applied only after the stars, so the grading sees magnitudes.
    effect.Beta *= Sign(b[j]);
    effect.Mwr *= Sign(b[j]);
    effect.Rho *= Sign(b[j]);
    effects.push_back(effect);
  }
  return effects;
}
