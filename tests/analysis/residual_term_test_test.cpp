/*
 * Tests the residual term test behind the rmt statement. ChiSquareUpperTail's normal
 * approximations are checked against a five-decimal NormalCdf table, and ResidualTermTest's TRMT
 * figures against values worked out by hand. The rmt statement is driven through test.Run to check
 * the HTML report, the status caption and the estimation bar. Further tests cover how the
 * replication count depends on sample size and ReplNum, constant and weighted data, reseeding, and
 * the error messages.
 */
#include "analysis/residual_term_test.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis_test_support.h"
#include "session/number_text.h"
#include "session/output.h"
#include "table_fixture.h"
#include "test_session.h"

namespace {

using prep_test::WeightBy;

TEST(ChiSquareUpperTail, UsesTheNormalApproximationOfItsRange) {
  // NormalCdf is the 5-decimal table: 1.96 -> 0.975, 0 -> 0.5, sqrt(200)-sqrt(199) -> 0.04 -> 0.51595.
  const struct {
    int df;
    double x, expected;
  } cases[] = {
      {1, 1.96 * 1.96, 0.05},                           // two-sided normal form
      {10, 10, 0.5},                                    // (x - df) / sqrt(2 df)
      {99, 99, 0.5},          {100, 100, 1 - 0.51595},  // square-root form from 100 on
      {2, 14, 1 - 0.99997},                             // beyond the table: its last entry
  };
  // For df 1 the value 1.96² gives two tails of 0.025 each, so 0.05; for df 2 and x 14 the form (x
  // - df) / sqrt(2 df) gives 12 / 2 = 6, past the table, so its last entry is used.
  for (const auto& c : cases)
    EXPECT_NEAR(ChiSquareUpperTail(c.df, c.x, false), c.expected, 1e-12) << c.df << " " << c.x;
}

TEST(Rmt, ReportsTheFourViewsOfTheMean) {
  TestSession test;
  Session& s = test.session;
  AddColumn(s, "x", {1, 2, 3});
  // By hand: m = 2, s = 1, S1 = 14/3, S2 = 2/3; Chi2 = 14 with df = 2; every resampled mean is
  // positive, so p (alpha) is 0.
  const TRMT result = ResidualTermTest(s, "x-0");
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.N, 3);
  // Rho squared equals m² / S1 = 4 / (14/3) = 6/7.
  EXPECT_NEAR(result.Rho, std::sqrt(6.0 / 7.0), 1e-15);
  // 14 matches the sum of squares 1 + 4 + 9 over s² = 1.
  EXPECT_NEAR(result.Chi2, 14, 1e-13);
  EXPECT_NEAR(result.PChi2, 1 - 0.99997, 1e-15) << "NormalCdf(6) is the table's last entry";
  EXPECT_EQ(result.PAlpha, 0);
  EXPECT_GT(result.Power, 0.5);

  test.Run("rmt x - 0");
  // Formats numbers as the output does, with a decimal comma.
  const auto number = [](double v) { return FormatNumber(v, ','); };
  const std::string expected = "<br>[RMT] residual term: x-0<br><table><tr><td>Rho = </td><td>" + number(result.Rho) +
                               "</td></tr><tr><td>Chi² = </td><td>" + number(result.Chi2) +
                               "</td></tr><tr><td>n = </td><td>3</td></tr><tr><td>p (Chi²) = </td><td>" +
                               number(result.PChi2) +
                               "</td></tr><tr><td>p (alpha) = </td><td>0</td></tr><tr><td>Power = </td><td>";
  // The comparison stops at the Power cell, so the power figure is left out; the heading shows x-0
  // although the statement typed x - 0.
  EXPECT_EQ(Plain(test.Output()).substr(0, expected.size()), expected) << "the term as joined from the words";
  EXPECT_EQ(test.window.status, "ready");
  EXPECT_EQ(test.window.estimation_bar.maximum, 333333) << "1000000 / 3";
  EXPECT_EQ(test.window.estimation_bar.position, 0);
}

// The expected counts fit max(1000000 / n, ReplNum): 10 rows give 100000 and 2 give 500000, while
// 20000 rows give 50, which ReplNum 100 raises to 100 but ReplNum 30 leaves at 50.
TEST(Rmt, ReplicationCountFallsWithTheSampleButNotBelowTheSetting) {
  const struct {
    int n;
    int replnum;
    int expected;
  } cases[] = {{10, 100, 100000}, {20000, 100, 100}, {20000, 30, 50}, {2, 100, 500000}};
  for (const auto& c : cases) {
    TestSession test;
    test.session.settings.ReplNum = c.replnum;
    std::vector<double> x(c.n);
    // Repeats the values -2.5 to 3.5 with period 7, so the column is never constant.
    for (int i = 0; i < c.n; ++i) x[i] = i % 7 - 2.5;
    AddColumn(test.session, "x", x);
    test.Run("rmt x");
    EXPECT_EQ(test.session.Result.LastError, 0);
    EXPECT_EQ(test.window.estimation_bar.maximum, c.expected) << c.n;
  }
}

TEST(Rmt, DegenerateDataGivesMissingValuesNotAnError) {
  TestSession test;
  AddColumn(test.session, "one", std::vector<double>(10, 1.0));
  test.Run("rmt one");
  // s = 0 and every bootstrap mean is 1: SE = 0, so the power reads NormalCdf(+Inf).
  EXPECT_EQ(Plain(test.Output()),
            "<br>[RMT] residual term: one<br><table><tr><td>Rho = </td><td>Nan</td></tr>"
            "<tr><td>Chi² = </td><td>Nan</td></tr><tr><td>n = </td><td>10</td></tr>"
            "<tr><td>p (Chi²) = </td><td>Nan</td></tr><tr><td>p (alpha) = </td><td>0</td></tr>"
            "<tr><td>Power = </td><td>0,99997</td></tr></table><br><br>");

  TestSession zero;
  AddColumn(zero.session, "x", {-1, 1, -2, 2});
  // Values -1, 1, -2, 2 have a mean of exactly 0, and Chi2 = 3 matches the sum of squares 10 over
  // s² = 10/3.
  const TRMT result = ResidualTermTest(zero.session, "x");
  EXPECT_EQ(result.Rho, 0) << "a mean of exactly 0";
  EXPECT_EQ(result.Chi2, 3);
  EXPECT_GT(result.PAlpha, 0.3);
}

TEST(Rmt, UsedObservationsAndWeights) {
  TestSession test;
  Session& s = test.session;
  AddColumn(s, "x", {1, 3, 5, kMissing});
  AddColumn(s, "w", {1, 0, kMissing, 5});
  // The missing fourth value leaves three present values.
  EXPECT_EQ(ResidualTermTest(s, "x").N, 3) << "unweighted: the count of present values";
  WeightBy(s, "w");
  const TRMT weighted = ResidualTermTest(s, "x");
  EXPECT_FALSE(weighted.Ok) << "weights 1 and 0 (the missing ones skipped) are less than 2";
  EXPECT_EQ(weighted.N, 1);
  // Data[1] is w, the second column added; the first two weights become 1 and 1.
  s.Table.Data[1] = {1, 1, kMissing, 5};
  EXPECT_TRUE(ResidualTermTest(s, "x").Ok) << "exactly 2 units of weight";

  // Weighting is reset so the failing run does not depend on w.
  s.Weighting = WeightingState{};
  test.Run("rmt nosuch");
  EXPECT_EQ(Plain(test.Output()), "<font color=\"red\">[RMT] something went wrong!</font><br>");
  EXPECT_EQ(test.window.status, "ready") << "the caption is not touched";
}

TEST(Rmt, TheSameSeedGivesTheSameFigures) {
  TestSession test;
  std::vector<double> x(50);
  // Gives 50 non-constant values for the bootstrap.
  for (int i = 0; i < 50; ++i) x[i] = (i * 37 % 11) - 4.8;
  AddColumn(test.session, "x", x);
  test.Run("$seed 99\nrmt x\n$seed 99\nrmt x");
  const std::string out = test.Output();
  // Searching from offset 10 skips the first report's own heading, so half is where the second
  // report starts.
  const std::size_t half = out.find("<br>[RMT]", 10);
  ASSERT_NE(half, std::string::npos);
  // Reseeding with 99 before each rmt must reproduce the first report character for character.
  EXPECT_EQ(out.substr(0, half), out.substr(half));

  TestSession other;
  AddColumn(other.session, "x", x);
  other.Run("$seed 100\nrmt x");
  EXPECT_NE(other.Output(), out.substr(0, half)) << "the bootstrap draws from the seeded generator";
}

TEST(Rmt, Errors) {
  TestSession test;
  // A bare rmt reports its usage, and rmt x on a session without that variable gives the generic
  // failure.
  test.Run("rmt\nrmt x");
  EXPECT_EQ(Plain(test.Output()),
            "<font color=\"red\">[RMT] rmt residual_term</font><br>"
            "<font color=\"red\">[RMT] something went wrong!</font><br>");
}

}  // namespace
