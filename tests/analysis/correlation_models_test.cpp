/*
 * Checks the coma, mmod and xmod commands, which run one estimation per variable pair or per
 * dependent variable and tabulate the results, against the same estimations run directly with
 * model and estimate. The fixture builds a reproducible 1,000-case data set and sets the seed
 * once. Direct runs one estimation, keeps its results and clears the output, so a later Output()
 * holds only the command under test. Further tests cover inner runs that fail, argument errors,
 * and output switched off by $norep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/correlation_matrix.h"
#include "analysis_test_support.h"
#include "session/number_text.h"
#include "session/output.h"
#include "test_session.h"

namespace {

// 1,000 cases: two predictors, a binary y1 driven by x1 and a three-category y2 driven by both.
// The bootstrap then runs 1,000 replications per estimation.
struct CorrelationModelsTest : ::testing::Test {
  // The fixed engine seed 5 gives every test the same data; predictor values are rounded to two
  // decimals.
  CorrelationModelsTest() {
    std::mt19937 rng(5);
    std::normal_distribution<double> normal;
    std::vector<double> x1(kCases), x2(kCases), y1(kCases), y2(kCases);
    for (int i = 0; i < kCases; ++i) {
      x1[i] = std::round(normal(rng) * 100) / 100;
      x2[i] = std::round(normal(rng) * 100) / 100;
      // y1 is 1 when x1 plus noise is positive, so it rises with x1, which the first coma test
      // asserts with a correlation above 0.3.
      y1[i] = x1[i] + normal(rng) > 0 ? 1 : 0;
      const double latent = x1[i] - 0.5 * x2[i] + normal(rng);
      // Cutting the latent value at -0.7 and 0.7 gives the three ordered categories 1, 2 and 3.
      y2[i] = latent < -0.7 ? 1 : (latent < 0.7 ? 2 : 3);
    }
    AddColumn(test.session, "x1", x1);
    AddColumn(test.session, "x2", x2);
    AddColumn(test.session, "y1", y1);
    AddColumn(test.session, "y2", y2);
    // The seed is set once, after the columns exist and before any estimation in the test.
    test.Run("$seed 77");
  }

  // What one estimation leaves, run directly with the same seed; the output is cleared again.
  EstimationResults Direct(const std::string& statements) {
    // The results are copied before ClearOutput runs.
    test.Run(statements);
    const EstimationResults results = test.session.Results;
    ClearOutput(test.session);
    return results;
  }
  // Numbers are formatted by the same FormatNumber call with ',' so that the expected strings
  // match the output exactly.
  std::string Num(double v) const { return FormatNumber(v, ','); }

  static constexpr int kCases = 1000;
  TestSession test;
};

// coma fills only the upper triangle, and its off-diagonal cell is the mean of rho from both
// regression directions: ab 0.42 and ba 0.38 show as 0.4. The name nosuch is left out of the table
// instead of failing the command.
TEST_F(CorrelationModelsTest, ComaAveragesBothDirectionsAboveTheDiagonal) {
  const double ab = Direct("model y1 x1\nestimate /OLS").LastRho[0];
  const double ba = Direct("model x1 y1\nestimate /OLS").LastRho[0];
  ASSERT_GT(ab, 0.3);
  test.Run("coma y1 nosuch x1 /pm");
  EXPECT_EQ(Plain(test.Output()),
            "<br><table><tr><td></td><td><b>y1</b></td><td><b>x1</b></td></tr>"
            "<tr><td><b>y1</b></td><td>1</td><td>" +
                Num((ab + ba) * 0.5) +
                "</td></tr>"
                "<tr><td><b>x1</b></td><td></td><td>1</td></tr></table><br>");

  ClearOutput(test.session);
  // Switches are matched without case, since /pm and /PM both work. With /M and /PM the
  // least-squares runs give no R²P, so the cell shows Nan.
  test.Run("coma /M /PM y1 x1");
  EXPECT_EQ(Plain(test.Output()),
            "<br><table><tr><td></td><td><b>y1</b></td><td><b>x1</b></td></tr>"
            "<tr><td><b>y1</b></td><td>1</td><td>Nan</td></tr>"
            "<tr><td><b>x1</b></td><td></td><td>1</td></tr></table><br>")
      << "least squares leaves no R²P";

  // What coma leaves behind: the last pair's model, its statement, no quick-estimate request.
  const Session& s = test.session;
  EXPECT_EQ(s.Model.ModelVarNames, (std::vector<std::string>{"x1", "x1"}));
  EXPECT_EQ(s.Args, (std::vector<std::string>{"coma", "/M", "/PM", "y1", "x1"}));
  // After coma both quick-estimate flags are false again, so they do not reach later statements.
  EXPECT_FALSE(s.SuppressOutput);
  EXPECT_FALSE(s.SkipBootstrap);
}

// By default coma bootstraps in full, so the bar counts to kCases + 2. With $bbc false its request
// for quick estimates is granted, and the bar counts to 3.
TEST_F(CorrelationModelsTest, ComaAsksForQuickEstimatesGrantedOnlyWithoutBbc) {
  test.Run("coma y1 y2");
  EXPECT_EQ(test.window.estimation_bar.maximum, kCases + 2) << "full bootstrap by default";

  // /M: the signed root of R²P; quick estimates give the same full-sample estimates.
  const auto root = [](const EstimationResults& r) {
    // The sign follows the first estimate: R²P 0.16 with a negative first estimate gives -0.4.
    return std::sqrt(r.LastR2P) * (r.LastEstimates[0] > 0 ? 1 : (r.LastEstimates[0] < 0 ? -1 : 0));
  };
  const double ab = root(Direct("model y1 x1\nestimate"));
  const double ba = root(Direct("model x1 y1\nestimate"));
  test.Run("$bbc false\ncoma y1 x1 /m");
  EXPECT_EQ(test.window.estimation_bar.maximum, 3) << "one replicate and the full sample";
  const std::string out = Plain(test.Output());
  EXPECT_NE(out.find("<tr><td><b>y1</b></td><td>"), std::string::npos) << out;
  // The off-diagonal cell under /m is the mean of both directions' signed roots, which the quick
  // run matches because quick estimates leave the full-sample estimates unchanged.
  EXPECT_NE(out.find("</td><td>" + Num((ab + ba) * 0.5) + "</td></tr><tr><td><b>x1</b></td><td></td><td>"),
            std::string::npos)
      << out;
  EXPECT_FALSE(test.session.SkipBootstrap);
}

// With /RPR, mmod shows each predictor's beta for each dependent variable and R²P in the last row,
// equal to the direct /BETA runs.
TEST_F(CorrelationModelsTest, MmodWithAndWithoutPredictiveEffects) {
  const EstimationResults r1 = Direct("model y1 x1 x2\nestimate /BETA");
  const EstimationResults r2 = Direct("model y2 x1 x2\nestimate /BETA");
  test.Run("mmod y1 y2 | x1 x2 /rpr");
  EXPECT_EQ(Plain(test.Output()),
            "<br>Reporting r<br><table><tr><td>↓X \\ Y→</td><td><b>y1</b></td><td><b>y2</b></td></tr>"
            "<tr><td>x1</td><td>" +
                Num(r1.LastBeta[0]) + "</td><td>" + Num(r2.LastBeta[0]) +
                "</td></tr>"
                "<tr><td>x2</td><td>" +
                Num(r1.LastBeta[1]) + "</td><td>" + Num(r2.LastBeta[1]) +
                "</td></tr>"
                "<tr><td>R²<sub>P</sub></td><td>" +
                Num(r1.LastR2P) + "</td><td>" + Num(r2.LastR2P) + "</td></tr></table><br>");

  // Without "/RPR": effect sizes. A dependent variable that names nothing fails its estimation,
  // which leaves a column of missing values and its error after the table.
  const EstimationResults r3 = Direct("model y1 x1\nestimate");
  // /RES and /PRED leave the variables ~res.y1 and ^y1 from the run that succeeded; the seven Args
  // are the words of the statement as typed.
  test.Run("mmod /RES y1 nosuch | x1 /PRED");
  EXPECT_EQ(Plain(test.Output()),
            "<br>Reporting rho<br><table><tr><td>↓X \\ Y→</td><td><b>y1</b></td><td><b>nosuch</b></td></tr>"
            "<tr><td>x1</td><td>" +
                Num(r3.LastRho[0]) +
                "</td><td>Nan</td></tr>"
                "<tr><td>R²<sub>P</sub></td><td>" +
                Num(r3.LastR2P) +
                "</td><td>Nan</td></tr></table><br>"
                "<font color=\"yellow\">Note: The model of nosuch on x1 gave no estimates: [ESTIMATE] faulty "
                "model!</font><br>"
                "<font color=\"red\">[ESTIMATE] faulty model!</font><br>");
  EXPECT_GE(FindVariable(test.session, "~res.y1"), 0);
  EXPECT_GE(FindVariable(test.session, "^y1"), 0);
  EXPECT_EQ(test.session.Args.size(), 7u);
}

// xmod regresses each listed dependent variable on the first variable, one row each. The nosuch
// row shows Nan, its reason follows the table as a note and an error line, and the model left
// behind is that of the last dependent, y2 on x1.
TEST_F(CorrelationModelsTest, XmodRowsAndTheErrorOfAFailedRunAfterTheTable) {
  const EstimationResults r1 = Direct("model y1 x1\nestimate");
  const EstimationResults r2 = Direct("model y2 x1\nestimate");
  test.Run("xmod x1 y1 nosuch y2");
  EXPECT_EQ(Plain(test.Output()),
            "<br>Effect of x1<br><table><tr><td><b>Dependend</b></td><td><b>Rho</b></td><td><b>R²</b></td></tr>"
            "<tr><td>y1</td><td>" +
                Num(r1.LastRho[0]) + "</td><td>" + Num(r1.LastR2P) +
                "</td></tr>"
                "<tr><td>nosuch</td><td>Nan</td><td>Nan</td></tr>"
                "<tr><td>y2</td><td>" +
                Num(r2.LastRho[0]) + "</td><td>" + Num(r2.LastR2P) +
                "</td></tr>"
                "</table><br><font color=\"yellow\">Note: The model of nosuch on x1 gave no estimates: [ESTIMATE] "
                "faulty model!</font><br><font color=\"red\">[ESTIMATE] faulty model!</font><br>");
  EXPECT_EQ(test.session.Model.ModelVarNames, (std::vector<std::string>{"y2", "x1"}));
}

// A run that stops without estimates names its model and the reason in a note below the table;
// an error of an earlier run is not repeated for a later run that succeeds.
TEST_F(CorrelationModelsTest, FailedInnerRunsAreNotedWithTheirReason) {
  // sparse has a category of only three cases, which the estimation rejects; constant has no
  // variance.
  std::vector<double> sparse(kCases, 1.0), constant(kCases, 4.0);
  for (int i = 0; i < 3; ++i) sparse[i] = 2;  // a category of 3 cases
  AddColumn(test.session, "sparse", sparse);
  AddColumn(test.session, "constant", constant);
  // Only sparse on x1 fails; x1 on sparse gives estimates, and LastError is 0 afterwards.
  test.Run("$bbc false\ncoma sparse x1");
  const std::string coma = Plain(test.Output());
  EXPECT_NE(coma.find("<font color=\"yellow\">Note: The model of sparse on x1 gave no estimates: A category of the "
                      "dependent variable is insufficiently populated!</font><br>"),
            std::string::npos)
      << coma;
  EXPECT_LT(coma.find("</table>"), coma.find("Note:")) << "the notes follow the table";
  EXPECT_EQ(coma.find("The model of x1 on sparse"), std::string::npos) << "that direction gave estimates";
  EXPECT_EQ(test.session.Result.LastError, 0);

  ClearOutput(test.session);
  // The output ends with the note for constant; no red error line follows it here.
  test.Run("xmod x1 constant y1");
  EXPECT_TRUE(
      Plain(test.Output())
          .ends_with("</table><br><font color=\"yellow\">Note: The model of constant on x1 gave no estimates: Bad "
                     "variance!</font><br>"));
}

// The embedded estimations use the normal distribution function the setting asks for.
TEST_F(CorrelationModelsTest, InnerEstimationsFollowTheNormalFunctionSetting) {
  // The exact normal function must change the estimates first, or the test could not tell which
  // function xmod used. $cdfprec stays on in the session for the xmod run that follows.
  const EstimationResults tabulated = Direct("model y2 x1\nestimate");
  const EstimationResults exact = Direct("$cdfprec true\nmodel y2 x1\nestimate");
  ASSERT_NE(exact.LastEstimates[0], tabulated.LastEstimates[0]);
  test.Run("xmod x1 y2");
  EXPECT_EQ(test.session.Results.LastEstimates, exact.LastEstimates);
  EXPECT_NE(Plain(test.Output()).find("<tr><td>y2</td><td>" + Num(exact.LastRho[0]) + "</td><td>"), std::string::npos);
}

// Each malformed statement prints its own usage or error line, and the statements after it still
// run.
TEST(CorrelationModels, ArgumentErrorsAndSwitchedOffOutput) {
  TestSession test;
  AddColumn(test.session, "a", {1, 2});
  test.Run("coma\ncoma nosuch /M\nmmod a b\nmmod y1 y2 x1\nmmod | x y\nxmod\nxmod x");
  EXPECT_EQ(Plain(test.Output()),
            "<font color=\"red\">[COMA] coma variable_list</font><br>"
            "<font color=\"red\">[COMA] bad variable list!</font><br>"
            "<font color=\"red\">[MMOD] mmod dependent_variables | independent_variables</font><br>"
            "<font color=\"red\">[MMOD] bad model</font><br>"
            "<font color=\"red\">[MMOD] bad model</font><br>"
            "<font color=\"red\">[XMOD] xmod independent_variable dependend_variables_list</font><br>"
            "<font color=\"red\">[XMOD] xmod independent_variable dependend_variables_list</font><br>");

  ClearOutput(test.session);
  // With $norep true the three commands print nothing beyond a single <br>, and SuppressOutput
  // stays set.
  test.Run("$norep true\ncoma a /pm\nxmod a a\nmmod a | a");
  EXPECT_EQ(test.Output(), "<br>");
  EXPECT_TRUE(test.session.SuppressOutput);
}

}  // namespace
