#include "model/kernel.h"

#include <cmath>
#include <utility>

#include "model/bootstrap.h"
#include "model/bootstrap_summary.h"
#include "model/estimate_driver.h"
#include "model/estimate_options.h"
#include "model/estimate_report.h"
#include "model/least_squares.h"
#include "model/model_command.h"
#include "model/prediction_fit.h"
#include "model/rounding.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/random.h"
#include "session/session.h"

namespace {

constexpr double kConvergenceResolution = 0.01;

void Finish(Session& session) {
  session.Window.SetStatus("ready", WindowServices::Color::Lime);
  session.Window.SetProgressPosition(WindowServices::Bar::Estimation, 0);
  session.Window.ProcessEvents();
}

// Rebuilds the model from the current data and weighting, then estimates again with the other
// options; only that inner run registers a result name.
void Rebuild(Session& session) {
  const std::vector<std::string> kept = session.Args;
  std::vector<std::string> model_words{"/DREF"};
  for (const auto& name : session.Model.ModelVarNames) model_words.push_back(name);
  RunModel(session, model_words);
  // The /DREF word is left out rather than replaced by a placeholder word: after "/RES:" a
  // placeholder would be taken for the residual variable's name.
  std::vector<std::string> estimate_words{kept.front()};
  for (std::size_t a = 1; a < kept.size(); ++a)
    if (!IsOptionWord(kept[a], "/DREF")) estimate_words.push_back(kept[a]);
  RunEstimate(session, estimate_words);
  session.Args = kept;
}

void OlsRun(Session& session, const EstimateOptions& options, int eds_entry) {
  const ModelState& model = session.Model;
  const int k = model.ModelVarCount;
  const OlsResult ols = OlsFit(session);
  // Effect sizes: predictors first, the intercept last.
  Txlist rho(static_cast<std::size_t>(k));
  for (int j = 1; j < k; ++j) rho[j - 1] = ols.Rho[j];
  rho[k - 1] = ols.Rho[0];
  session.Results.LastRho = rho;
  WriteOlsTable(session, ols);
  if (options.Eds) {
    std::vector<std::string> names;
    TVal values;
    for (int j = 0; j < k; ++j) {
      const std::string name = j == 0 ? "b0" : model.ModelVarNames[j];
      names.push_back(name);
      names.push_back("SE_" + name);
      values.push_back({ols.B[j]});
      values.push_back({ols.SE[j]});
    }
    StoreEdsValues(session.Eds, eds_entry, std::move(names), std::move(values), model.ModelObsCount);
  }
}

void BootstrapRun(Session& session, const EstimateOptions& options, int eds_entry, double weight_total) {
  ModelState& model = session.Model;
  WindowServices& window = session.Window;
  const int kp = model.ModelVarCount - 1;
  const int comparisons = model.CutCount;

  window.SetProgressRange(WindowServices::Bar::Estimation, 0, model.ReplicationCount + 1);
  window.SetProgressPosition(WindowServices::Bar::Estimation, 0);
  window.SetProgressStep(WindowServices::Bar::Estimation, 1);
  window.AppendStatus("bootstrapping... ");

  const StackedProblem problem = ReadStackedData(model.StackedData, kp, comparisons);
  const BootstrapOutcome outcome = RunBootstrap(session, problem, model.ReplicationCount, model.BootstrapThreads);
  if (outcome.status == BootstrapOutcome::Status::TooFewCases) {
    WriteOutput(session, html::ErrorLine("[ESTIM_KERNL] n<2!"));
    return;
  }
  if (outcome.status == BootstrapOutcome::Status::Singular) {
    WriteOutput(session, html::ErrorLine("[ESTIM_KERNL] fatal error!"));
    return;
  }

  window.AppendStatus("quantiles... ");
  window.ProcessEvents();
  std::vector<std::string> names(model.ModelVarNames.begin() + 1, model.ModelVarNames.end());
  for (int k = 1; k <= comparisons; ++k) names.push_back("tau_" + std::to_string(k));
  const TVal quantities = ReportedQuantities(outcome.Replicates, kp, comparisons);
  std::vector<EstimateRow> rows = SummarizeQuantities(session, quantities, names);

  Txlist estimates, rho;
  for (const auto& row : rows) {
    estimates.push_back(row.Estimate);
    rho.push_back(row.Rho);
  }
  session.Results.LastRho = rho;
  session.Results.LastConverged =
      !(outcome.FullIterations >= kMaxIterations && outcome.FullLastStep > kConvergenceResolution);

  if (options.Eds) {
    // Draw 0 is the full-sample estimate, then the replicates in pass order.
    TVal values;
    for (const Txlist& all : quantities) {
      Txlist draws{all.back()};
      draws.insert(draws.end(), all.begin(), all.end() - 1);
      values.push_back(std::move(draws));
    }
    StoreEdsValues(session.Eds, eds_entry, names, std::move(values), model.ModelObsCount);
  }

  WriteEstimatesTable(session, rows, kp);
  window.StepProgress(WindowServices::Bar::Estimation);
  window.ProcessEvents();
  if (!session.Results.LastConverged)
    WriteOutput(session, html::Note("Note: The estimation did not converge: after " + std::to_string(kMaxIterations) +
                                    " iterations the largest step was still " +
                                    FormatNumber(outcome.FullLastStep, session.settings.DecimalSeparator) +
                                    ". The estimates are not a solution."));

  const Txlist cuts(estimates.begin() + kp, estimates.end());
  for (std::size_t k = 1; k < cuts.size(); ++k)
    if (cuts[k] < cuts[k - 1]) {
      WriteOutput(session,
                  "The dependent variable does not seem to be at least ordinal (or binary). I will stop all further "
                  "calculations here!");
      return;
    }

  const FitResult fit = PredictAndFit(session, estimates, options, weight_total);
  session.Results.LastR2E = fit.R2E;
  session.Results.LastR2P = fit.R2P;
  session.Results.LastEstimates = estimates;
  WriteFit(session, fit);
  if (options.Beta) {
    Txlist beta;
    for (const auto& row : fit.Beta) beta.push_back(row.R);
    session.Results.LastBeta = beta;
    WriteBetaTable(session, fit);
  }
}

}  // namespace

double ModelWeightTotal(const Session& session) {
  const ModelState& model = session.Model;
  if (!model.ModelWeighted) return model.ModelObsCount;
  double total = 0.0;
  for (int i = 0; i < model.ModelObsCount; ++i) total += model.ModelWeights[i];
  return RoundHalfEven(total);
}

void EstimateKernel(Session& session) {
  const double weight_total = ModelWeightTotal(session);
  const EstimateOptions options = ReadEstimateOptions(session.Args);
  if (options.Dref && !session.Model.ModelVarNames.empty()) {
    Rebuild(session);
    return;
  }
  const int eds_entry =
      options.Eds ? RegisterEdsEntry(session.Eds, options.EdsName.empty() ? "model" : options.EdsName) : -1;

  SeedFromBox(session);
  if (options.Ols)
    OlsRun(session, options, eds_entry);
  else
    BootstrapRun(session, options, eds_entry, weight_total);
  Finish(session);
}
