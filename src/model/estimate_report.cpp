#include "model/estimate_report.h"

#include <string>

#include "model/effect_size.h"
#include "model/newton_solver.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"

namespace {

std::string Num(const Session& session, double value) { return FormatNumber(value, session.settings.DecimalSeparator); }

void PrintEstimatesTable(Session& session, const EstimationResults& report) {
  std::string text =
      "<table><tr><td><b>Variable</b></td><td><b>Estimate</b></td><td><b>Median</b></td><td><b>2.5 "
      "Perc</b></td><td><b>97.5 Perc</b></td></tr>";
  for (std::size_t q = 0; q < report.EstimatesTable.size(); ++q) {
    const EstimateRow& row = report.EstimatesTable[q];
    const int cut = static_cast<int>(q) - report.PredictorCount + 1;
    const std::string label = cut >= 1 ? "CUT tau " + std::to_string(cut) : row.Label;
    text += "<tr><td>" + label + "</td><td>" + Num(session, row.Estimate) + "</td><td>" + Num(session, row.Median) +
            "</td><td>" + Num(session, row.Lower) + "</td><td>" + Num(session, row.Upper) + "</td></tr>";
  }
  WriteOutput(session, text + "</table>");
}

void PrintLeastSquares(Session& session, const EstimationResults& report) {
  const OlsResult& ols = report.LeastSquares;
  std::string text =
      "OLS<table><tr><td></td><td><b>Variable</b></td><td><b>Estimate</b></td><td><b>SE</b></td><td><b>Rho</b></td></"
      "tr>";
  for (std::size_t j = 0; j < ols.B.size(); ++j)
    text += "<tr><td>" + EffectStars(ols.Rho[j]) + "</td><td>" + report.LeastSquaresLabels[j] + "</td><td>" +
            Num(session, ols.B[j]) + "</td><td>" + Num(session, ols.SE[j]) + "</td><td>" + Num(session, ols.Rho[j]) +
            "</td></tr>";
  WriteOutput(session, text + "</table>");
  if (!ols.Invertible)
    WriteOutput(session, html::Note("Note: The least-squares equations cannot be solved (a predictor is constant or "
                                    "a combination of the others), so there are no estimates."));
  WriteOutput(session, "R²<sub>OLS</sub> = " + Num(session, ols.R2));
}

void PrintTableLink(Session& session, const EstimationResults& report) {
  using Link = EstimationResults::TableLink;
  if (report.Link == Link::ClipboardModel && report.ColumnsRequested)
    WriteOutput(session, html::Note("Note: The model was read from the clipboard, so residuals and predictions "
                                    "cannot be written into the data table."));
  if (report.Link == Link::TableChanged)
    WriteOutput(session, html::Note("Note: The data table has changed since the model was constructed. The fit "
                                    "measures refer to the cases of the model; residuals and predictions are not "
                                    "written. To update the model, <i>estimate /DREF</i> can be used."));
}

void PrintEffectsTable(Session& session, const std::vector<PredictiveEffect>& effects) {
  const std::string gap = "<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td>";
  std::string text = "Predictive effects:<br><table><tr>" + gap + "<td><b>Variable</b></td>" + gap +
                     "<td></td><td><b>Beta</b></td>" + gap + "<td></td><td><b>MWR</b></td>" + gap +
                     "<td></td><td><b>Rho</b></td>" + gap + "<td></td><td><b>r</b></td></tr>";
  for (const PredictiveEffect& row : effects)
    text += "<tr><td>" + row.Mark + "</td><td>" + row.Name + "</td><td></td><td>" + row.BetaStars + "</td><td>" +
            Num(session, row.Beta) + "</td><td></td><td>" + row.MwrStars + "</td><td>" + Num(session, row.Mwr) +
            "</td><td></td><td>" + row.RhoStars + "</td><td>" + Num(session, row.Rho) + "</td><td></td><td></td><td>" +
            Num(session, row.R) + "</td></tr>";
  WriteOutput(session, text + "</table><br>");
}

}  // namespace

void PrintEstimation(Session& session, const EstimationResults& report) {
  using Stage = EstimationResults::Stage;
  switch (report.Reached) {
    case Stage::NotRun:
      return;
    case Stage::TooFewCases:
      WriteOutput(session, html::ErrorLine("[ESTIM_KERNL] n<2!"));
      return;
    case Stage::Singular:
      WriteOutput(session, html::ErrorLine("[ESTIM_KERNL] fatal error!"));
      return;
    case Stage::LeastSquares:
      PrintLeastSquares(session, report);
      return;
    case Stage::NotOrdinal:
    case Stage::Fitted:
      break;
  }
  PrintEstimatesTable(session, report);
  if (!report.LastConverged)
    WriteOutput(session, html::Note("Note: The estimation did not converge: after " + std::to_string(kMaxIterations) +
                                    " iterations the largest step was still " +
                                    Num(session, report.FullSampleLastStep) + ". The estimates are not a solution."));
  if (report.Reached == Stage::NotOrdinal) {
    WriteOutput(session,
                "The dependent variable does not seem to be at least ordinal (or binary). I will stop all further "
                "calculations here!");
    return;
  }
  PrintTableLink(session, report);
  WriteOutput(session, "R²<sub>E</sub> = " + Num(session, report.LastR2E));
  WriteOutput(session, "R²<sub>P</sub> = " + Num(session, report.LastR2P));
  WriteOutput(session, "");
  if (report.Effects) PrintEffectsTable(session, *report.Effects);
}
