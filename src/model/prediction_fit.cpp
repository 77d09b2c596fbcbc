#include "model/prediction_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/effect_size.h"
#include "model/moments.h"
#include "model/rounding.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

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
  if (pred < c) return cuts[c - 1] - xb;
  return cuts[c] - xb;
}

}  // namespace

FitResult PredictAndFit(Session& session, const Txlist& estimates, const EstimateOptions& options,
                        double weight_total) {
  ModelState& model = session.Model;
  DataTable& table = session.Table;
  const int kp = model.ModelVarCount - 1;
  const int n = model.ModelObsCount;
  const Txlist b(estimates.begin(), estimates.begin() + kp);
  const Txlist cuts(estimates.begin() + kp, estimates.end());
  const int c_count = static_cast<int>(cuts.size()) + 1;
  FitResult fit;

  session.Window.AppendStatus("predicting... ");
  session.Window.ProcessEvents();

  // The model's rows of the data table are known only while the table has the rows it had at
  // MODEL time and still holds every predictor.
  std::vector<int> columns;
  bool linked = model.ModelFromTable && model.ModelCaseMask.size() == static_cast<std::size_t>(table.ObsCount);
  for (int j = 1; j <= kp && linked; ++j) {
    columns.push_back(FindVariable(session, model.ModelVarNames[j]));
    linked = columns.back() != -1;
  }
  if (!model.ModelFromTable) {
    if (options.Residuals || options.Predictions)
      WriteOutput(session, html::Note("Note: The model was read from the clipboard, so residuals and predictions "
                                      "cannot be written into the data table."));
  } else if (!linked) {
    WriteOutput(session, html::Note("Note: The data table has changed since the model was constructed. The fit "
                                    "measures refer to the cases of the model; residuals and predictions are not "
                                    "written. To update the model, <i>estimate /DREF</i> can be used."));
  }

  int residual_column = -1, prediction_column = -1;
  if (linked && options.Residuals)
    residual_column = GetOrCreateVariable(session, options.ResidualName.empty() ? "~res" : options.ResidualName, true);
  if (linked && options.Predictions)
    prediction_column = GetOrCreateVariable(
        session, options.PredictionName.empty() ? "^" + model.ModelVarNames[0] : options.PredictionName, true);
  // Creating a variable may have moved no column, but look the predictors up again to be sure.
  if (linked)
    for (int j = 1; j <= kp; ++j) columns[j - 1] = FindVariable(session, model.ModelVarNames[j]);
  auto value = [&](int j, int row) { return linked ? table.Data[columns[j]][row] : model.ModelData[j + 1][row]; };

  // Category shares.
  const double w_total = weight_total;
  double pmax = 0.0, gini = 0.0;
  for (const auto& category : model.ModelYCategories) {
    const double p = RoundHalfEven(category.Count) / w_total;
    pmax = std::max(pmax, p);
    gini += p * (1 - p);
  }

  // Linear predictor and predicted category: over the data-table rows (0 and missing outside the
  // model), or over the model's own cases.
  const int rows = linked ? table.ObsCount : n;
  Txlist xb(static_cast<std::size_t>(rows), 0.0), pred(static_cast<std::size_t>(rows), 0.0);
  for (int d = 0; d < rows; ++d) {
    if (linked && !model.ModelCaseMask[d]) {
      pred[d] = kMissing;
      continue;
    }
    double sum = 0.0;
    for (int j = 0; j < kp; ++j) sum += b[j] * value(j, d);
    xb[d] = sum;
    pred[d] = Category(cuts, sum);
  }

  double misclassified = 0.0;
  for (int d = 0, i = 0; d < rows && i < n; ++d) {
    if (linked && !model.ModelCaseMask[d]) continue;
    const int c = static_cast<int>(model.ModelYCodes[i]);
    if (pred[d] != c) misclassified += model.ModelWeights[i];
    if (residual_column != -1) table.Data[residual_column][d] = Residual(cuts, pred[d], c, xb[d]);
    ++i;
  }

  if (prediction_column != -1) {
    // The latent interval of the predicted category is mapped onto the Y values of the category;
    // the outer categories end at the lowest and highest linear predictor (partial sums
    // included) over all rows.
    Txlist x(static_cast<std::size_t>(table.ObsCount), 0.0);
    std::vector<bool> complete(static_cast<std::size_t>(table.ObsCount), true);
    double lo = std::numeric_limits<double>::max(), hi = -std::numeric_limits<double>::max();
    for (int t = 0; t < table.ObsCount; ++t)
      for (int j = 0; j < kp; ++j) {
        const double v = table.Data[columns[j]][t];
        if (std::isnan(v)) {
          complete[t] = false;
          continue;
        }
        x[t] += b[j] * v;
        lo = std::min(lo, x[t]);
        hi = std::max(hi, x[t]);
      }
    for (int t = 0; t < table.ObsCount; ++t) {
      if (!complete[t]) continue;  // stays missing
      const int c = static_cast<int>(Category(cuts, x[t]));
      const double lower = c >= 1 ? cuts[c - 1] : lo;
      const double upper = c <= c_count - 2 ? cuts[c] : hi;
      const double low = model.YCodingTable[c][1], high = model.YCodingTable[c][2];
      table.Data[prediction_column][t] = (high - low) * (x[t] - lower) / (upper - lower) + low;
    }
  }

  const double e = RoundHalfEven(misclassified) / w_total;
  fit.R2E = 1 - e / gini;
  fit.R2P = 1 - e / (1 - pmax);
  if (fit.R2E < 0) fit.R2E = 0;
  if (fit.R2P < 0) fit.R2P = 0;

  if (options.Beta) {
    session.Window.StepProgress(WindowServices::Bar::Estimation);
    session.Window.AppendStatus("predictive effects (sensitivity /beta)... ");
    session.Window.ProcessEvents();
    // By the weight rule the stacked weights count only when there are as many as xb values.
    const double s = WeightedSD(xb, model.StackedData.empty() ? Txlist{} : model.StackedData.back());
    double spread = 0.0;
    for (int k = 2; k <= c_count - 1; ++k) spread += std::fabs(cuts[k - 1] - cuts[k - 2]);
    const double d =
        spread / (c_count - 2) * PopulationSD(Txlist(model.ModelYCodes.begin(), model.ModelYCodes.begin() + n));
    const Txlist& rho = session.Results.LastRho;
    for (int j = 0; j < kp; ++j) {
      const double sd = PopulationSD(linked ? table.Data[columns[j]] : model.ModelData[j + 1]);
      BetaRow row;
      row.Name = model.ModelVarNames[j + 1];
      row.R = b[j] * sd / std::sqrt(s * s + 1);
      row.Beta = 1 / std::exp(std::fabs(d / (b[j] * sd)));
      row.Rho = std::fabs(rho[j]);
      row.Mwr = std::sqrt(std::sqrt(fit.R2P) * row.Rho);
      row.BetaStars = EffectStars(row.Beta);
      row.MwrStars = EffectStars(row.Mwr);
      row.RhoStars = EffectStars(row.Rho);
      const std::size_t stars = row.BetaStars.size() + row.MwrStars.size() + row.RhoStars.size();
      row.Mark = stars > 7 ? "***" : stars > 4 ? "**" : stars > 1 ? "*" : "";
      row.Beta *= Sign(b[j]);
      row.Mwr *= Sign(b[j]);
      row.Rho *= Sign(b[j]);
      fit.Beta.push_back(row);
    }
  }
  return fit;
}
