/*
 * Runs one estimation on the prepared model and publishes its report. EstimateKernel reads the
 * options and, for /DREF, rebuilds the model and re-enters ESTIMATE. Otherwise it seeds the
 * generator and runs either least squares or the bootstrap. BootstrapRun summarizes the replicates
 * and checks convergence and cut-point order; FitStage then classifies the cases, measures the
 * fit, computes effects and writes prediction columns. Each path fills a local EstimationResults
 * whose Reached stage records how far it got; that report replaces session.Results and is printed
 * only at the end. The window's status label and progress bar advance at each phase.
 */
#include "model/kernel.h"

#include <utility>

#include "model/bootstrap.h"
#include "model/bootstrap_summary.h"
#include "model/convergence_note.h"
#include "model/estimate_driver.h"
#include "model/estimate_options.h"
#include "model/estimate_report.h"
#include "model/least_squares.h"
#include "model/model_command.h"
#include "model/prediction_columns.h"
#include "model/prediction_fit.h"
#include "model/rounding.h"
#include "session/random.h"
#include "session/session.h"

namespace {

using Stage = EstimationResults::Stage;

// A new phase shows in the status label before its work starts.
void EnterPhase(WindowServices& window, const std::string& status) {
  window.AppendStatus(status);
  // Processing events lets the label repaint before the phase's work starts.
  window.ProcessEvents();
}

// Resets the status label and progress bar after every run that does not rebuild.
void Finish(Session& session) {
  session.Window.SetStatus("ready", WindowServices::Color::Lime);
  session.Window.SetProgressPosition(WindowServices::Bar::Estimation, 0);
  session.Window.ProcessEvents();
}

// Rebuilds the model from the current data and weighting, then estimates again with the other
// options; only that inner run registers a result name.
void Rebuild(Session& session) {
  // Args is saved because RunModel and RunEstimate both replace it.
  const std::vector<std::string> kept = session.Args;
  // The model is rebuilt with the same variable names, with /DREF passed as its first word.
  std::vector<std::string> model_words{"/DREF"};
  for (const auto& name : session.Model.ModelVarNames) model_words.push_back(name);
  RunModel(session, model_words);
  // The /DREF word is left out rather than replaced by a placeholder word: after "/RES:" a
  // placeholder would be taken for the residual variable's name.
  std::vector<std::string> estimate_words{kept.front()};
  for (std::size_t a = 1; a < kept.size(); ++a)
    if (!IsOptionWord(kept[a], "/DREF")) estimate_words.push_back(kept[a]);
  // The inner run has no /DREF, so it does not rebuild again. It replaces session.Results and
  // prints its own report.
  RunEstimate(session, estimate_words);
  session.Args = kept;
}

void OlsRun(Session& session, const EstimateOptions& options, int eds_entry, EstimationResults& report) {
  const ModelState& model = session.Model;
  const int k = model.ModelVarCount;
  report.Reached = Stage::LeastSquares;
  report.LeastSquares = OlsFit(session);
  const OlsResult& ols = report.LeastSquares;
  // Coefficient 0 is the intercept, labelled as the expected Y at X = 0.
  report.LeastSquaresLabels = {"E(" + model.ModelVarNames[0] + "|X=0)"};
  for (int j = 1; j < k; ++j) report.LeastSquaresLabels.push_back(model.ModelVarNames[j]);
  // Effect sizes: predictors first, the intercept last.
  report.LastRho.assign(static_cast<std::size_t>(k), kMissing);
  // For example, k = 3 maps ols.Rho {r0, r1, r2} to {r1, r2, r0}.
  for (int j = 1; j < k; ++j) report.LastRho[j - 1] = ols.Rho[j];
  report.LastRho[k - 1] = ols.Rho[0];
  if (options.Eds) {
    std::vector<std::string> names;
    TVal values;
    // Each coefficient and its standard error are stored as separate single-draw entries, in the
    // order b0, SE_b0, name, SE_name and so on.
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

// Draw 0 is the full-sample estimate, then the replicates in pass order.
void StoreReplicates(Session& session, int eds_entry, std::vector<std::string> names, const TVal& quantities) {
  TVal values;
  for (const Txlist& all : quantities) {
    // The full-sample value is the last element of each row and moves to the front. For example,
    // {r1, r2, full} becomes {full, r1, r2}.
    Txlist draws{all.back()};
    draws.insert(draws.end(), all.begin(), all.end() - 1);
    values.push_back(std::move(draws));
  }
  StoreEdsValues(session.Eds, eds_entry, std::move(names), std::move(values), session.Model.ModelObsCount);
}

bool Increasing(const Txlist& cuts) {
  // Equal neighbours pass and only a drop fails, so lists that are empty or have one element pass.
  for (std::size_t k = 1; k < cuts.size(); ++k)
    if (cuts[k] < cuts[k - 1]) return false;
  return true;
}

// Classifies the cases, measures the fit and computes the predictive effects on request; then
// writes residuals and predictions where the model's cases are rows of the data table.
void FitStage(Session& session, const EstimateOptions& options, double weight_total, const Txlist& estimates,
              EstimationResults& report) {
  const ModelState& model = session.Model;
  // kp counts the predictors without Y.
  const int kp = model.ModelVarCount - 1;
  EnterPhase(session.Window, "predicting... ");
  if (options.Beta) {
    session.Window.StepProgress(WindowServices::Bar::Estimation);
    EnterPhase(session.Window, "predictive effects (sensitivity /beta)... ");
  }

  const bool in_table = ModelRowsInTable(session);
  report.ColumnsRequested = options.Residuals || options.Predictions;
  // A model is Linked when its cases are rows of the table. Otherwise it came either from a table
  // that has changed since or from the clipboard.
  report.Link = in_table               ? EstimationResults::TableLink::Linked
                : model.ModelFromTable ? EstimationResults::TableLink::TableChanged
                                       : EstimationResults::TableLink::ClipboardModel;
  // When the model is not linked, no columns are opened, and the empty PredictionColumns is passed
  // on to WritePredictionColumns below.
  const PredictionColumns columns = in_table ? OpenPredictionColumns(session, options) : PredictionColumns{};

  // The estimates hold kp slopes followed by the cut points. For example, kp = 2 with 3 cuts
  // splits 5 values into 2 and 3.
  const LatentModel latent{Txlist(estimates.begin(), estimates.begin() + kp),
                           Txlist(estimates.begin() + kp, estimates.end())};
  const CaseRows rows = ReadCaseRows(session, in_table);
  // Cases are classified against the codes 0..C-1, not the raw Y values.
  const CaseClassification cases = ClassifyCases(rows, latent, model.ModelYCodes, model.ModelWeights);
  const FitMeasures fit = MeasureFit(model.ModelYCategories, weight_total, cases.MisclassifiedWeight);
  report.LastR2E = fit.R2E;
  report.LastR2P = fit.R2P;
  report.LastEstimates = estimates;
  if (options.Beta) {
    const Txlist no_weights;
    // The last stacked row is the weight of each comparison row. Without stacked data an empty
    // list is passed.
    const Txlist& stacked_weights = model.StackedData.empty() ? no_weights : model.StackedData.back();
    const std::vector<std::string> names(model.ModelVarNames.begin() + 1, model.ModelVarNames.end());
    // LastRho was already filled from the bootstrap summary and feeds the effects.
    report.Effects = PredictiveEffects(rows, cases, latent, stacked_weights, model.ModelYCodes, report.LastRho,
                                       report.LastR2P, names);
    report.LastBeta.clear();
    // LastBeta is replaced by the r value of each effect, one per entry.
    for (const PredictiveEffect& effect : *report.Effects) report.LastBeta.push_back(effect.R);
  }
  // Predictions are computed only when a prediction column was opened (-1 means none). They are
  // mapped back to Y units through YCodingTable.
  const Txlist predictions = columns.Predictions != -1 ? PredictOnYScale(rows, latent, model.YCodingTable) : Txlist{};
  WritePredictionColumns(session, columns, cases.Residual, predictions);
}

void BootstrapRun(Session& session, const EstimateOptions& options, int eds_entry, double weight_total,
                  EstimationResults& report) {
  const ModelState& model = session.Model;
  WindowServices& window = session.Window;
  const int kp = model.ModelVarCount - 1;
  const int comparisons = model.CutCount;

  window.SetProgressRange(WindowServices::Bar::Estimation, 0, model.ReplicationCount + 1);
  window.SetProgressPosition(WindowServices::Bar::Estimation, 0);
  window.SetProgressStep(WindowServices::Bar::Estimation, 1);
  window.AppendStatus("bootstrapping... ");

  // The stacked rows are read as kp predictors with one indicator per comparison.
  const StackedProblem problem = ReadStackedData(model.StackedData, kp, comparisons);
  const BootstrapOutcome outcome = RunBootstrap(session, problem, model.ReplicationCount, model.BootstrapThreads);
  // A stopped, too-few-cases or singular outcome ends the run with only Reached set, so the report
  // holds no estimates.
  if (outcome.status == BootstrapOutcome::Status::Stopped) {
    report.Reached = Stage::Interrupted;
    return;
  }
  if (outcome.status == BootstrapOutcome::Status::TooFewCases) {
    report.Reached = Stage::TooFewCases;
    return;
  }
  if (outcome.status == BootstrapOutcome::Status::Singular) {
    report.Reached = Stage::Singular;
    return;
  }

  EnterPhase(window, "quantiles... ");
  std::vector<std::string> names(model.ModelVarNames.begin() + 1, model.ModelVarNames.end());
  // The names follow the estimate order: predictors first, then tau_1 to tau_C-1.
  for (int k = 1; k <= comparisons; ++k) names.push_back("tau_" + std::to_string(k));
  const TVal quantities = ReportedQuantities(outcome.Replicates, kp, comparisons);
  report.EstimatesTable = SummarizeQuantities(session, quantities, names);
  report.PredictorCount = kp;
  report.FullSampleLastStep = outcome.FullLastStep;
  report.ExactCdf = session.settings.CdfPrecise;
  // Convergence is judged on the full-sample pass alone.
  report.LastConverged = FullSampleConverged(CdfModeOf(session), outcome.FullIterations, outcome.FullLastStep);
  Txlist estimates;
  report.LastRho.clear();
  // The estimates and Rho come from the Estimate and Rho columns of the summary table.
  for (const EstimateRow& row : report.EstimatesTable) {
    estimates.push_back(row.Estimate);
    report.LastRho.push_back(row.Rho);
  }
  if (options.Eds) StoreReplicates(session, eds_entry, std::move(names), quantities);
  window.StepProgress(WindowServices::Bar::Estimation);
  window.ProcessEvents();

  // The cut points must not decrease. A drop marks the run as not ordinal, and it ends before any
  // fitting.
  if (!Increasing(Txlist(estimates.begin() + kp, estimates.end()))) {
    report.Reached = Stage::NotOrdinal;
    return;
  }
  // Reached is set before FitStage runs, so the printer treats whatever the fit adds as a fitted
  // run.
  report.Reached = Stage::Fitted;
  FitStage(session, options, weight_total, estimates, report);
}

}  // namespace

double ModelWeightTotal(const Session& session) {
  const ModelState& model = session.Model;
  // An unweighted model counts each case once.
  if (!model.ModelWeighted) return model.ModelObsCount;
  double total = 0.0;
  for (int i = 0; i < model.ModelObsCount; ++i) total += model.ModelWeights[i];
  return RoundHalfEven(total);
}

void EstimateKernel(Session& session) {
  const double weight_total = ModelWeightTotal(session);
  const EstimateOptions options = ReadEstimateOptions(session.Args);
  // With /DREF and a model that has variables, the whole run goes to Rebuild; nothing is
  // registered, stored or printed at this level.
  if (options.Dref && !session.Model.ModelVarNames.empty()) {
    Rebuild(session);
    return;
  }
  // A result name, "model" by default, is registered before the run so that either path can store
  // its draws under it. -1 means no storing.
  const int eds_entry =
      options.Eds ? RegisterEdsEntry(session.Eds, options.EdsName.empty() ? "model" : options.EdsName) : -1;

  SeedFromBox(session);
  EstimationResults report;
  if (options.Ols)
    OlsRun(session, options, eds_entry, report);
  else
    BootstrapRun(session, options, eds_entry, weight_total, report);
  // The report replaces session.Results only after the run, so its Reached stage tells the printer
  // how far the run got.
  session.Results = std::move(report);
  PrintEstimation(session, session.Results);
  Finish(session);
}
