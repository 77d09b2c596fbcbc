/*
 * Fits weighted least squares from the model state: one pass over the cases builds X'WX and X'Wy,
 * InvertMatrix inverts X'WX, and the coefficients are that inverse times X'Wy. A second pass gives
 * the weighted total and residual sums behind s², R2 and the standard errors. Row 0 of ModelData
 * is Y and becomes the constant's column in the design, so k variables give k coefficients, the
 * intercept first.
 */
#include "model/least_squares.h"

#include <cmath>

#include "model/effect_size.h"
#include "model/matrix_inverse.h"
#include "session/session.h"

OlsResult OlsFit(const Session& session) {
  const ModelState& model = session.Model;
  const int k = model.ModelVarCount;
  const int n = model.ModelObsCount;
  const Txlist& y = model.ModelData[0];
  const Txlist& w = model.ModelWeights;
  // Column 0 of the design is the constant, column j the predictor j.
  auto design = [&](int j, int i) { return j == 0 ? 1.0 : model.ModelData[j][i]; };

  TVal xtwx(static_cast<std::size_t>(k), Txlist(static_cast<std::size_t>(k), 0.0));
  Txlist xtwy(static_cast<std::size_t>(k), 0.0);
  for (int i = 0; i < n; ++i)
    for (int a = 0; a < k; ++a) {
      // E.g. one case of weight 2, predictor 3 and y 5 adds 2, 6, 6, 18 to the matrix and 10, 30
      // to the vector.
      const double wx = w[i] * design(a, i);
      xtwy[a] += wx * y[i];
      for (int b = 0; b < k; ++b) xtwx[a][b] += wx * design(b, i);
    }
  const MatrixInversion inverse = InvertMatrix(xtwx);
  OlsResult result;
  result.Invertible = inverse.MatrixInvertible;
  if (!result.Invertible) {
    // The working copy is no inverse: numbers computed from it would look like estimates.
    result.B = result.SE = result.Rho = Txlist(static_cast<std::size_t>(k), kMissing);
    return result;
  }
  const TVal& m = inverse.Result;
  result.B.assign(static_cast<std::size_t>(k), 0.0);
  for (int a = 0; a < k; ++a)
    for (int b = 0; b < k; ++b) result.B[a] += m[a][b] * xtwy[b];

  double weight_sum = 0.0, weighted_y = 0.0;
  for (int i = 0; i < n; ++i) {
    weight_sum += w[i];
    weighted_y += w[i] * y[i];
  }
  const double mean = weighted_y / weight_sum;
  double variance = 0.0, residual_sum = 0.0;
  for (int i = 0; i < n; ++i) {
    variance += w[i] * (y[i] - mean) * (y[i] - mean);
    double fitted = 0.0;
    for (int a = 0; a < k; ++a) fitted += design(a, i) * result.B[a];
    const double e = fitted - y[i];
    residual_sum += w[i] * e * e;
  }
  // Weights count as cases in both divisors: with weight total 10 and k = 3, R2 = 1 −
  // (RSS/7)/(TSS/9).
  variance /= weight_sum - 1;
  const double s2 = residual_sum / (weight_sum - k);
  result.R2 = 1 - s2 / variance;

  for (int a = 0; a < k; ++a) {
    const double se = std::sqrt(s2 * m[a][a]);
    result.SE.push_back(se);
    result.Rho.push_back(SignedEffectSize(result.B[a], se, n));
  }
  return result;
}
