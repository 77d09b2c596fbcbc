#include "analysis/effect_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis_test_support.h"
#include "session/number_text.h"
#include "session/output.h"
#include "test_session.h"

namespace {

// Stores one estimation-memory entry as ESTIMATE /EDS: leaves it: [coefficient][draw].
void StoreEntry(Session& s, const std::string& name, const std::vector<std::string>& coefficients, const TVal& draws,
                int cases) {
  s.Eds.EdsNames.push_back(name);
  s.Eds.EdsCoefNames.push_back(coefficients);
  s.Eds.EdsValues.push_back(draws);
  s.Eds.EdsObsCount.push_back(cases);
}

const std::string kHead =
    "<table><tr><td><b>Estimate</b></td><td><b>Median</b></td><td><b>2.5 Perc</b></td><td><b>97.5 Perc</b></td></tr>";

TEST(Eds, ListsTheMemoryColumnByColumn) {
  TestSession test;
  test.Run("eds");
  EXPECT_EQ(Plain(test.Output()), "<table><tr></tr></table><br>");

  StoreEntry(test.session, "m", {"x", "tau_1"}, {{1}, {2}}, 10);
  StoreEntry(test.session, "ols", {"b0", "SE_b0", "x", "SE_x"}, {{1}, {2}, {3}, {4}}, 10);
  ClearOutput(test.session);
  test.Run("eds");
  EXPECT_EQ(Plain(test.Output()),
            "<br><table><tr><td><b>m</b></td><td><b>ols</b></td></tr>"
            "<tr><td>x</td><td>b0</td></tr>"
            "<tr><td>tau_1</td><td>SE_b0</td></tr>"
            "<tr><td></td><td>x</td></tr>"
            "<tr><td></td><td>SE_x</td></tr></table><br>");

  test.Run("eds /reset");
  EXPECT_TRUE(test.session.Eds.EdsNames.empty());
}

TEST(Eds, EquationOverDrawsGivesEstimateMedianAndBiasCorrectedBounds) {
  TestSession test;
  Session& s = test.session;
  // By hand: share of draws not above 3 is 0.6, IDFN(0.6) = 0.25, levels NormalCdf(-1.46) and
  // NormalCdf(2.46) pick the smallest and the largest of five draws; the median is the third.
  StoreEntry(s, "m", {"a", "b"}, {{3, 1, 2, 4, 5}, {1, 1, 1, 1, 1}}, 100);
  test.Run("eds (-m:a) * (0-1)");
  EXPECT_EQ(s.Result.LastError, 0);
  EXPECT_EQ(Plain(test.Output()), "Equation: (-m:a)*(0-1)<br>" + kHead +
                                      "<tr><td>3</td><td>3</td>"
                                      "<td>1</td><td>5</td></tr></table><br>");
  const TEDS& last = s.Teds.LastEds;
  EXPECT_EQ(last.Equation, "(-m:a)*(0-1)") << "shown as typed, evaluated with (0-";
  EXPECT_EQ(last.Estimate, 3);
  // SE = sqrt((0+4+1+1+4)/5), z^2 = 9/2, n = 100.
  EXPECT_NEAR(last.Rho, std::sqrt(4.5 / 104.5), 1e-12);
  EXPECT_EQ(last.Stars, "*");
  EXPECT_TRUE(last.Term.empty());
  EXPECT_EQ(test.window.status, "ready");
  EXPECT_EQ(test.window.estimation_bar.maximum, 5);
  EXPECT_EQ(test.window.estimation_bar.position, 0);
}

TEST(Eds, EveryEquationUsesTheSmallestDrawCountAndTheMeanCaseCountOfTheStoredEntries) {
  TestSession test;
  Session& s = test.session;
  StoreEntry(s, "m", {"a"}, {{3, 1, 2, 4, 5}}, 100);
  StoreEntry(s, "k", {"c"}, {{10, 20, 30}}, 50);
  StoreEntry(s, "broken", {}, {}, 0);  // an estimation that stopped before storing: no coefficients
  test.Run("eds m:a");
  const TEDS& last = s.Teds.LastEds;
  EXPECT_EQ(test.window.estimation_bar.maximum, 3) << "k has 3 draws, although the equation names only m";
  EXPECT_EQ(last.Median, 2) << "median of 3, 1, 2";
  // SE^2 = (0+4+1)/3, z^2 = 5.4; the mean case count (100+50)/2 = 75 counts every entry that
  // holds values, also one the equation does not name, but not the failed one.
  EXPECT_NEAR(last.Rho, std::sqrt(5.4 / 80.4), 1e-12);
}

TEST(Eds, MissingValuesAndUnknownReferences) {
  TestSession test;
  Session& s = test.session;
  test.Run("eds m:a");
  EXPECT_EQ(Plain(test.Output()), "<font color=\"red\">[EDS] faulty tables!</font><br>");
  EXPECT_EQ(test.window.status, "EDS... ") << "a failure keeps the computing caption";

  // Entries whose coefficients hold no draw: nothing to compute either.
  StoreEntry(s, "empty", {"a"}, {{}}, 10);
  test.Run("eds empty:a");
  EXPECT_EQ(s.Result.LastErrorText, "[EDS] faulty tables!");
  EXPECT_TRUE(std::isnan(s.Teds.LastEds.Estimate)) << "LastEds keeps its previous (initial) contents";

  s.Eds.Clear();
  StoreEntry(s, "m", {"a"}, {{3, 1, 2, 4, 5}}, 100);
  test.Run("eds m:nosuch+1");
  EXPECT_EQ(s.Result.LastError, 0);
  EXPECT_TRUE(std::isnan(s.Teds.LastEds.Estimate));
}

}  // namespace
