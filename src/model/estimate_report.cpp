#include "model/estimate_report.h"

#include "model/effect_size.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"

namespace {

std::string Num(const Session& session, double value) { return FormatNumber(value, session.settings.DecimalSeparator); }

}  // namespace

void WriteEstimatesTable(Session& session, const std::vector<EstimateRow>& rows, int predictor_count) {
  std::string text =
      "<table><tr><td><b>Variable</b></td><td><b>Estimate</b></td><td><b>Median</b></td><td><b>2.5 "
      "Perc</b></td><td><b>97.5 Perc</b></td></tr>";
  for (std::size_t q = 0; q < rows.size(); ++q) {
    const EstimateRow& row = rows[q];
    const int cut = static_cast<int>(q) - predictor_count + 1;
    const std::string label = cut >= 1 ? "CUT tau " + std::to_string(cut) : row.Label;
    text += "<tr><td>" + label + "</td><td>" + Num(session, row.Estimate) + "</td><td>" + Num(session, row.Median) +
            "</td><td>" + Num(session, row.Lower) + "</td><td>" + Num(session, row.Upper) + "</td></tr>";
  }
  WriteOutput(session, text + "</table>");
}

void WriteOlsTable(Session& session, const OlsResult& ols) {
  const ModelState& model = session.Model;
  std::string text =
      "OLS<table><tr><td></td><td><b>Variable</b></td><td><b>Estimate</b></td><td><b>SE</b></td><td><b>Rho</b></td></"
      "tr>";
  for (std::size_t j = 0; j < ols.B.size(); ++j) {
    const std::string label = j == 0 ? "E(" + model.ModelVarNames[0] + "|X=0)" : model.ModelVarNames[j];
    const std::string stars = EffectStars(ols.Rho[j]);
    text += "<tr><td>" + stars + "</td><td>" + label + "</td><td>" + Num(session, ols.B[j]) + "</td><td>" +
            Num(session, ols.SE[j]) + "</td><td>" + Num(session, ols.Rho[j]) + "</td></tr>";
  }
  WriteOutput(session, text + "</table>");
  if (!ols.Invertible)
    WriteOutput(session, html::Note("Note: The least-squares equations cannot be solved (a predictor is constant or "
                                    "a combination of the others), so there are no estimates."));
  WriteOutput(session, "R²<sub>OLS</sub> = " + Num(session, ols.R2));
}

void WriteFit(Session& session, const FitResult& fit) {
  WriteOutput(session, "R²<sub>E</sub> = " + Num(session, fit.R2E));
  WriteOutput(session, "R²<sub>P</sub> = " + Num(session, fit.R2P));
  WriteOutput(session, "");
}

void WriteBetaTable(Session& session, const FitResult& fit) {
  const std::string gap = "<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td>";
  std::string text = "Predictive effects:<br><table><tr>" + gap + "<td><b>Variable</b></td>" + gap +
                     "<td></td><td><b>Beta</b></td>" + gap + "<td></td><td><b>MWR</b></td>" + gap +
                     "<td></td><td><b>Rho</b></td>" + gap + "<td></td><td><b>r</b></td></tr>";
  for (const BetaRow& row : fit.Beta)
    text += "<tr><td>" + row.Mark + "</td><td>" + row.Name + "</td><td></td><td>" + row.BetaStars + "</td><td>" +
            Num(session, row.Beta) + "</td><td></td><td>" + row.MwrStars + "</td><td>" + Num(session, row.Mwr) +
            "</td><td></td><td>" + row.RhoStars + "</td><td>" + Num(session, row.Rho) + "</td><td></td><td></td><td>" +
            Num(session, row.R) + "</td></tr>";
  WriteOutput(session, text + "</table><br>");
}
