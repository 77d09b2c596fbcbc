#include "prep/impute.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "model/estimate_driver.h"
#include "model/estimation_interrupt.h"
#include "model/inner_run_scope.h"
#include "model/model_command.h"
#include "prep/table_shape.h"
#include "session/session.h"
#include "workspace/registry.h"

namespace {

std::string PredictionName(std::size_t position) { return "~~impute." + std::to_string(position); }

// Removes the temporary prediction variables when the command ends, however it ends.
class TemporaryPredictions {
 public:
  TemporaryPredictions(Session& session, std::size_t count) : session_(session) {
    for (std::size_t q = 0; q < count; ++q) names_.push_back(PredictionName(q));
  }
  ~TemporaryPredictions() {
    try {
      DropVariables(session_, names_);
    } catch (const std::exception&) {
      // Dropping only moves columns; should it fail, the variables stay visible to the user.
    }
  }
  TemporaryPredictions(const TemporaryPredictions&) = delete;
  TemporaryPredictions& operator=(const TemporaryPredictions&) = delete;

 private:
  Session& session_;
  std::vector<std::string> names_;
};

}  // namespace

void ImputeCommand(Session& session) {
  const std::vector<std::string> args = session.Args;
  if (args.size() < 3) return SetError(session, 1, "[IMPUTE] Model-based imputation requires 2 variables minimum.");
  std::vector<std::string> kept;
  for (std::size_t i = 1; i < args.size(); ++i)
    if (FindVariable(session, args[i]) >= 0) kept.push_back(args[i]);
  if (kept.size() < 2) return SetError(session, 2, "[IMPUTE] Model-based imputation requires 2 variables minimum.");

  TemporaryPredictions temporaries(session, kept.size() - 1);
  bool stopped = false;
  for (std::size_t t = 0; t < kept.size() && !stopped; ++t) {
    const std::string& target = kept[t];
    InnerRunScope scope(session, InnerEstimates::Quick);
    const int impute = GetOrCreateVariable(session, "~" + target + ".impute", true);
    const int count = GetOrCreateVariable(session, "~" + target + ".impute.count", true);
    const auto n = static_cast<std::size_t>(session.Table.ObsCount);
    std::fill(session.Table.Data[impute].begin(), session.Table.Data[impute].end(), 0.0);
    std::fill(session.Table.Data[count].begin(), session.Table.Data[count].end(), 0.0);
    std::vector<double> weight_sum(n, 0.0);

    std::size_t position = 0;
    for (std::size_t p = 0; p < kept.size(); ++p) {
      if (p == t) continue;
      const std::string& predictor = kept[p];
      const std::string prediction_name = PredictionName(position++);
      // Emptied first: a model that aborts writes no predictions, and the column must not still
      // hold those of the previous variable's model at this position.
      const int prediction = GetOrCreateVariable(session, prediction_name, true);
      RunModel(session, {"IMPUTE_MODEL", target, predictor});
      RunEstimate(session, {"IMPUTE_ESTIM", "/PRED:" + prediction_name});
      if (session.StopRequested) break;
      const double r2p = session.Results.LastR2P;

      auto& data = session.Table.Data;
      for (std::size_t j = 0; j < n; ++j) {
        const double value = data[prediction][j];
        if (std::isnan(value)) continue;
        weight_sum[j] += r2p;
        data[impute][j] += value * r2p;
        data[count][j] += 1.0;
      }
    }
    // Where no model predicted, or every contributing R²P was 0, this is 0/0: missing.
    for (std::size_t j = 0; j < n; ++j) session.Table.Data[impute][j] /= weight_sum[j];
    if (session.StopRequested) {
      // Sums over some of the models would read as imputed values.
      std::fill(session.Table.Data[impute].begin(), session.Table.Data[impute].end(), kMissing);
      std::fill(session.Table.Data[count].begin(), session.Table.Data[count].end(), kMissing);
      stopped = true;
    }
  }
  if (stopped) WriteEstimationInterrupted(session);
}
