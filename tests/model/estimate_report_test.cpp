/*
 * Checks the HTML that PrintEstimation writes for an EstimationResults filled by hand, without
 * running an estimation. Fitted builds a converged ordinal report. Each case alters one copy of
 * it, prints it into a fresh session with a point decimal separator and compares the text after
 * Plain with expected pieces, whose order follows the stage reached and the flags set.
 */
#include "model/estimate_report.h"

#include <gtest/gtest.h>

#include <functional>

#include "table_fixture.h"
#include "test_session.h"

namespace {

using Stage = EstimationResults::Stage;
using Link = EstimationResults::TableLink;
using prep_test::Plain;

// The expected table shows the missing upper bound of x as Nan and renames tau_1 and tau_2 to CUT
// tau 1 and CUT tau 2. It leaves out each row's sixth value.
const std::string kEstimates =
    "<table><tr><td><b>Variable</b></td><td><b>Estimate</b></td><td><b>Median</b></td><td><b>2.5 Perc</b></td><td><b>"
    "97.5 Perc</b></td></tr><tr><td>x</td><td>0.5</td><td>0.4</td><td>0.1</td><td>Nan</td></tr><tr><td>CUT tau "
    "1</td><td>-1</td><td>-1.1</td><td>-1.5</td><td>-0.5</td></tr><tr><td>CUT tau 2</td><td>1</td><td>1.1</td><td>0."
    "5</td><td>1.5</td></tr></table><br>";
const std::string kFit = "R²<sub>E</sub> = 0.5<br>R²<sub>P</sub> = 0.25<br><br>";
// An emplaced but empty Effects prints the predictive-effects header with no rows.
const std::string kNoEffects =
    "Predictive effects:<br><table><tr><td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td><b>Variable</b></td><td>&nbsp;&nbsp;"
    "&nbsp;&nbsp;&nbsp;</td><td></td><td><b>Beta</b></td><td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td></td><td><b>MWR</"
    "b></td><td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td></td><td><b>Rho</b></td><td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</"
    "td><td></td><td><b>r</b></td></tr></table><br><br>";

// A fitted ordinal run: one predictor, two cut points.
EstimationResults Fitted() {
  EstimationResults report;
  report.Reached = Stage::Fitted;
  // Each row is label, estimate, median, lower and upper bound, then a value the table does not
  // print.
  report.EstimatesTable = {
      {"x", 0.5, 0.4, 0.1, kMissing, 0.3}, {"tau_1", -1, -1.1, -1.5, -0.5, 0.2}, {"tau_2", 1, 1.1, 0.5, 1.5, 0.2}};
  report.PredictorCount = 1;
  report.LastR2E = 0.5;
  report.LastR2P = 0.25;
  return report;
}

// The notes stand where the run found their reason: non-convergence after the estimates, the
// data table's link before the fit; a run that stops prints nothing after its reason.
TEST(EstimateReportTest, PrintsWhatTheRunReachedInTheOrderItWasFound) {
  struct Case {
    const char* name;
    std::function<void(EstimationResults&)> change;
    std::string expected;
  };
  const std::string not_converged =
      "<font color=\"yellow\">Note: The estimation did not converge: after 20 iterations the largest step was still "
      "0.25. The estimates are not a solution. For the exact solution, use <i>$cdfprec true</i>.</font><br>";
  const std::string changed =
      "<font color=\"yellow\">Note: The data table has changed since the model was constructed. The fit measures refer "
      "to the cases of the model; residuals and predictions are not written. To update the model, <i>estimate "
      "/DREF</i> can be used.</font><br>";
  const std::string clipboard =
      "<font color=\"yellow\">Note: The model was read from the clipboard, so residuals and predictions cannot be "
      "written into the data table.</font><br>";
  // A clipboard model gets its note only when columns were requested. NotOrdinal stops after its
  // reason, so its emplaced Effects print nothing. TooFewCases and Singular print only the error
  // line, and NotRun prints nothing at all.
  const Case cases[] = {
      {"fitted", [](EstimationResults&) {}, kEstimates + kFit},
      {"with /BETA", [](EstimationResults& r) { r.Effects.emplace(); }, kEstimates + kFit + kNoEffects},
      {"not converged, table changed",
       [](EstimationResults& r) {
         // With both notes, the non-convergence note comes first, then the table-change note, and
         // both come before the fit.
         r.LastConverged = false;
         r.FullSampleLastStep = 0.25;
         r.Link = Link::TableChanged;
       },
       kEstimates + not_converged + changed + kFit},
      {"clipboard model without columns", [](EstimationResults& r) { r.Link = Link::ClipboardModel; },
       kEstimates + kFit},
      {"clipboard model with columns",
       [](EstimationResults& r) {
         r.Link = Link::ClipboardModel;
         r.ColumnsRequested = true;
       },
       kEstimates + clipboard + kFit},
      {"not ordinal",
       [](EstimationResults& r) {
         r.Reached = Stage::NotOrdinal;
         r.LastConverged = false;
         r.FullSampleLastStep = 0.25;
         r.Effects.emplace();
       },
       kEstimates + not_converged +
           "The dependent variable does not seem to be at least ordinal (or binary). I will stop all further "
           "calculations here!<br>"},
      {"too few cases", [](EstimationResults& r) { r.Reached = Stage::TooFewCases; },
       "<font color=\"red\">[ESTIM_KERNL] n<2!</font><br>"},
      {"singular", [](EstimationResults& r) { r.Reached = Stage::Singular; },
       "<font color=\"red\">[ESTIM_KERNL] fatal error!</font><br>"},
      {"not run", [](EstimationResults& r) { r.Reached = Stage::NotRun; }, ""},
  };
  for (const Case& c : cases) {
    TestSession test;
    // Numbers follow the separator setting, so it is fixed to keep the expected text stable.
    test.session.settings.DecimalSeparator = '.';
    EstimationResults report = Fitted();
    c.change(report);
    PrintEstimation(test.session, report);
    EXPECT_EQ(Plain(test.Output()), c.expected) << c.name;
  }
}

TEST(EstimateReportTest, LeastSquaresWithTheDecimalComma) {
  TestSession test;
  test.session.settings.DecimalSeparator = ',';
  EstimationResults report;
  report.Reached = Stage::LeastSquares;
  // The fields are coefficients, standard errors, Rho, R² and whether the system was invertible.
  report.LeastSquares = {{1.5, -0.25}, {0.5, 0.125}, {0.35, -0.05}, 0.75, false};
  report.LeastSquaresLabels = {"E(y|X=0)", "x"};
  // With Invertible false the numbers are still printed, followed by the note, and R² uses the
  // comma. Rho 0.35 earns two stars and -0.05 none.
  PrintEstimation(test.session, report);
  EXPECT_EQ(Plain(test.Output()),
            "OLS<table><tr><td></td><td><b>Variable</b></td><td><b>Estimate</b></td><td><b>SE</b></td><td><b>Rho</b></"
            "td></tr><tr><td>**</td><td>E(y|X=0)</td><td>1,5</td><td>0,5</td><td>0,35</td></tr><tr><td></"
            "td><td>x</td><td>-0,25</td><td>0,125</td><td>-0,05</td></tr></table><br><font color=\"yellow\">Note: The "
            "least-squares equations cannot be solved (a predictor is constant or a combination of the others), so "
            "there are no estimates.</font><br>R²<sub>OLS</sub> = 0,75<br>");
}

}  // namespace
