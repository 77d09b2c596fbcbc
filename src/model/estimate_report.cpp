/*
 * Turns an EstimationResults report into HTML output. PrintEstimation dispatches on the stage the
 * kernel reached. Stopped runs print only their reason, a least-squares run prints its own table,
 * and fitted or non-ordinal runs print the bootstrap estimates and the convergence note; a
 * non-ordinal run ends there. StopReason supplies the message for each stopping stage, so the
 * printer and callers with output switched off share one wording.
 */
#include "model/estimate_report.h"

#include <string>

#include "model/convergence_note.h"
#include "model/effect_size.h"
#include "model/estimation_interrupt.h"
#include "model/newton_solver.h"
#include "session/output.h"
#include "session/session.h"

namespace {

using html::Cell;

void PrintEstimatesTable(Session& session, const EstimationResults& report) {
  html::Table table;
  table.Header({"Variable", "Estimate", "Median", "2.5 Perc", "97.5 Perc"});
  for (std::size_t q = 0; q < report.EstimatesTable.size(); ++q) {
    const EstimateRow& row = report.EstimatesTable[q];
    // Rows past the predictors are cut points, numbered from 1. With PredictorCount 3, row 3
    // becomes "CUT tau 1" and row 4 "CUT tau 2".
    const int cut = static_cast<int>(q) - report.PredictorCount + 1;
    table.Row({cut >= 1 ? "CUT tau " + std::to_string(cut) : row.Label, Cell::Number(session, row.Estimate),
               Cell::Number(session, row.Median), Cell::Number(session, row.Lower), Cell::Number(session, row.Upper)});
  }
  WriteOutput(session, table.Html());
}

void PrintLeastSquares(Session& session, const EstimationResults& report) {
  const OlsResult& ols = report.LeastSquares;
  html::Table table;
  // The leading empty cell lines up with the star column of the data rows.
  table.Row({Cell(), Cell::Bold("Variable"), Cell::Bold("Estimate"), Cell::Bold("SE"), Cell::Bold("Rho")});
  for (std::size_t j = 0; j < ols.B.size(); ++j)
    table.Row({EffectStars(ols.Rho[j]), report.LeastSquaresLabels[j], Cell::Number(session, ols.B[j]),
               Cell::Number(session, ols.SE[j]), Cell::Number(session, ols.Rho[j])});
  WriteOutput(session, "OLS" + table.Html());
  if (!ols.Invertible)
    WriteOutput(session, html::Note("Note: The least-squares equations cannot be solved (a predictor is constant or "
                                    "a combination of the others), so there are no estimates."));
  WriteOutput(session, "R²<sub>OLS</sub> = " + html::Number(session, ols.R2));
}

void PrintTableLink(Session& session, const EstimationResults& report) {
  using Link = EstimationResults::TableLink;
  // The clipboard note appears only when residuals or predictions were asked for. The
  // table-changed note appears in any case, because it also qualifies the fit measures.
  if (report.Link == Link::ClipboardModel && report.ColumnsRequested)
    WriteOutput(session, html::Note("Note: The model was read from the clipboard, so residuals and predictions "
                                    "cannot be written into the data table."));
  if (report.Link == Link::TableChanged)
    WriteOutput(session, html::Note("Note: The data table has changed since the model was constructed. The fit "
                                    "measures refer to the cases of the model; residuals and predictions are not "
                                    "written. To update the model, <i>estimate /DREF</i> can be used."));
}

void PrintEffectsTable(Session& session, const std::vector<PredictiveEffect>& effects) {
  html::Table table;
  table.Row({Cell::Spacer(), Cell::Bold("Variable"), Cell::Spacer(), Cell(), Cell::Bold("Beta"), Cell::Spacer(), Cell(),
             Cell::Bold("MWR"), Cell::Spacer(), Cell(), Cell::Bold("Rho"), Cell::Spacer(), Cell(), Cell::Bold("r")});
  for (const PredictiveEffect& row : effects)
    table.Row({row.Mark, row.Name, Cell(), row.BetaStars, Cell::Number(session, row.Beta), Cell(), row.MwrStars,
               Cell::Number(session, row.Mwr), Cell(), row.RhoStars, Cell::Number(session, row.Rho), Cell(), Cell(),
               Cell::Number(session, row.R)});
  WriteOutput(session, "Predictive effects:<br>" + table.Html() + "<br>");
}

}  // namespace

std::string StopReason(const EstimationResults& report) {
  using Stage = EstimationResults::Stage;
  switch (report.Reached) {
    case Stage::NotRun:
      // NotRun has no fixed text; it returns whatever failure text the report holds, which may be
      // empty.
      return report.LastFailure;
    case Stage::TooFewCases:
      return "[ESTIM_KERNL] n<2!";
    case Stage::Singular:
      return "[ESTIM_KERNL] fatal error!";
    case Stage::NotOrdinal:
      return "The dependent variable does not seem to be at least ordinal (or binary). I will stop all further "
             "calculations here!";
    case Stage::Interrupted:
      return kEstimationStopped;
    case Stage::Fitted:
    // The stages that carry estimates have no stop reason.
    case Stage::LeastSquares:
      break;
  }
  return "";
}

void PrintEstimation(Session& session, const EstimationResults& report) {
  using Stage = EstimationResults::Stage;
  switch (report.Reached) {
    case Stage::NotRun:
      return;
    case Stage::TooFewCases:
    case Stage::Singular:
      WriteOutput(session, html::ErrorLine(StopReason(report)));
      return;
    // An interrupted run prints the yellow note instead of an error line.
    case Stage::Interrupted:
      WriteEstimationInterrupted(session);
      return;
    case Stage::LeastSquares:
      PrintLeastSquares(session, report);
      return;
    // A non-ordinal run prints its estimates and the convergence note, then its reason. It stops
    // before the fit measures and effects, which the kernel does not compute for it.
    case Stage::NotOrdinal:
    case Stage::Fitted:
      break;
  }
  PrintEstimatesTable(session, report);
  if (!report.LastConverged)
    WriteOutput(session, NonConvergenceNote(session, report.ExactCdf ? CdfMode::Exact : CdfMode::Tabulated,
                                            report.FullSampleLastStep));
  if (report.Reached == Stage::NotOrdinal) {
    WriteOutput(session, StopReason(report));
    return;
  }
  PrintTableLink(session, report);
  WriteOutput(session, "R²<sub>E</sub> = " + html::Number(session, report.LastR2E));
  WriteOutput(session, "R²<sub>P</sub> = " + html::Number(session, report.LastR2P));
  WriteOutput(session, "");
  // Effects are present only when /BETA asked for them.
  if (report.Effects) PrintEffectsTable(session, *report.Effects);
}
