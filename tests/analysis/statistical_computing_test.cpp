/*
 * Tests the statistical computing commands, which share the session's TSAD state. stag registers
 * statistics from terms like MEAN(name;var), giving each an estimate on the full data and one
 * value per bootstrap replication. staco derives new statistics from existing ones, replication by
 * replication. stes prints estimate, SE, t and percentile bounds. The first stag fixes the seed
 * and replication count that later stags reuse, so all statistics are computed on the same
 * resamples and can be paired.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/statistics_aggregate.h"
#include "analysis_test_support.h"
#include "model/moments.h"
#include "session/number_text.h"
#include "session/output.h"
#include "test_session.h"

namespace {

// Shorthand for the session's statistical computing state.
const TSAD& Stats(const TestSession& test) { return test.session.Stats; }

TEST(Stag, FirstUseFixesSeedAndReplications) {
  const struct {
    int n, replnum;
    std::string seed_box;
    int expected;
  } cases[] = {{200, 100, "17", 5000}, {20000, 100, "17", 100}, {0, 30, "17", 30}, {3, 100, "-5", 333333}};
  // Expected replications fit max(1000000 / n, ReplNum): 200 rows give 5000, 20000 rows give 100,
  // 3 give 333333, and an empty table falls back to ReplNum 30; the seed box text, -5 included, is
  // echoed as typed.
  for (const auto& c : cases) {
    TestSession test;
    test.session.settings.ReplNum = c.replnum;
    // With n 0 the session has no variable at all.
    if (c.n > 0) AddColumn(test.session, "x", std::vector<double>(c.n, 1.0));
    test.window.seed_text = c.seed_box;
    test.Run("stag");
    EXPECT_EQ(Plain(test.Output()), "<br>initialize statistical computing...<br><table><tr><td>seed:</td><td>" +
                                        c.seed_box + "</td></tr><tr><td>replications:</td><td>" +
                                        std::to_string(c.expected) + "</td></tr></table><br>");
    EXPECT_EQ(Stats(test).Replications, c.expected);
  }

  TestSession test;
  // A box that does not hold a number makes the first stag choose a seed and write it back into
  // the box.
  test.window.seed_text = "no seed";
  // $replnum 7 comes after the first stag, so the count that stag fixed is kept.
  test.Run("stag\n$replnum 7\nstag");
  EXPECT_EQ(test.window.seed_text, std::to_string(Stats(test).Seed)) << "a fresh seed is shown in the box";
  EXPECT_EQ(Stats(test).Replications, 100) << "fixed by the first stag";
  // Searching from offset 60 skips the first initialisation message.
  EXPECT_EQ(test.Output().find("initialize", 60), std::string::npos) << "only the first stag initialises";
}

TEST(Stag, EveryTermOfAStatementIsComputedOnTheSameResamples) {
  TestSession test;
  Session& s = test.session;
  AddColumn(s, "x", {1, 4, 2, 8, 5, 7});
  // Function names are matched regardless of case and spacing; x sums to 27, so the mean is 27 / 6
  // = 4.5.
  test.Run("stag mean(m;x) / SUM( s ; x )");
  ASSERT_EQ(s.Stats.StatCount(), 2);
  EXPECT_EQ(s.Stats.StatNames, (std::vector<std::string>{"m", "s"}));
  EXPECT_DOUBLE_EQ(s.Stats.StatEstimates[0], 4.5);
  EXPECT_DOUBLE_EQ(s.Stats.StatEstimates[1], 27);
  const int b = s.Stats.Replications;
  // 1000000 / 6 = 166666.67, which comes out rounded to 166667.
  ASSERT_EQ(b, 166667);
  // On a resample of six rows the sum is six times the mean, which holds only if both terms used
  // the same draw.
  for (int r = 0; r < b; ++r) ASSERT_DOUBLE_EQ(s.Stats.StatValues[1][r], 6 * s.Stats.StatValues[0][r]) << r;

  // A later stag restarts from the same seed: redefining m on another variable keeps the pairing.
  AddColumn(s, "y", {2, 8, 4, 16, 10, 14});
  test.Run("stag MEAN(m;y)");
  // y is exactly 2x, so the new m equals 2 × (old s) / 6 only if the resamples are drawn again
  // from the same seed.
  for (int r = 0; r < 50; ++r) ASSERT_DOUBLE_EQ(s.Stats.StatValues[0][r], 2 * s.Stats.StatValues[1][r] / 6) << r;
  // Different values across replications show that the resamples themselves differ.
  EXPECT_NE(s.Stats.StatValues[0][0], s.Stats.StatValues[0][1]);
}

TEST(Stag, MalformedAndForeignPieces) {
  TestSession test;
  Session& s = test.session;
  AddColumn(s, "x", {1, 2, 3});
  // MEAN(m) lacks its variable, so only a, which comes before it, is registered.
  test.Run("stag MEAN(a;x) / MEAN(m) / SUM(b;x)");
  EXPECT_EQ(s.Stats.StatNames, std::vector<std::string>{"a"}) << "a malformed term stops the statement";
  EXPECT_TRUE(std::isnan(s.Stats.StatValues[0][0])) << "registered but not computed";
  // MEDIAN(c;x) is passed over without stopping the statement, SUM(d;newvar) registers d, and the
  // unclosed mean(e;x registers nothing.
  test.Run("stag MEDIAN(c;x) / SUM(d;newvar) / mean(e;x");
  EXPECT_EQ(s.Stats.StatNames, (std::vector<std::string>{"a", "d"}));
  EXPECT_GE(FindVariable(s, "newvar"), 0) << "an unknown variable is created (zeros)";
  EXPECT_EQ(s.Stats.StatEstimates[1], 0);
}

TEST(Stag, ResamplesCarryTheWeightsOfTheDrawnObservations) {
  TestSession test;
  Session& s = test.session;
  AddColumn(s, "w", {1, 3, 0, 2});
  AddColumn(s, "x", {10, 20, 30, 40});
  // Weighting is switched on by hand, with w as column 0.
  s.Weighting.WeightingOn = true;
  s.Weighting.WeightVarName = "w";
  s.Weighting.WeightVar = 0;
  test.Run("stag MEAN(m;x) / SUM(t;w)");
  // Weighted mean (10·1 + 20·3 + 30·0 + 40·2) / 6 = 150 / 6.
  EXPECT_DOUBLE_EQ(s.Stats.StatEstimates[0], (10 + 60 + 80) / 6.0);
  // 1·1 + 3·3 + 0·0 + 2·2 = 14.
  EXPECT_DOUBLE_EQ(s.Stats.StatEstimates[1], 1 + 9 + 4) << "the weighting variable weighted by itself";

  // Replay the draws: value and weight of one observation travel together.
  std::mt19937 rng(static_cast<std::uint32_t>(s.Stats.Seed));
  for (int r = 0; r < 20; ++r) {
    Txlist xs, ws;
    for (int i = 0; i < 4; ++i) {
      const auto j = static_cast<std::size_t>((std::uint64_t(rng()) * 4) >> 32);
      xs.push_back(s.Table.Data[1][j]);
      ws.push_back(s.Table.Data[0][j]);
    }
    // Each replication must equal exactly the weighted mean of the replayed rows, each with its
    // own weight.
    EXPECT_EQ(s.Stats.StatValues[0][r], WeightedMean(xs, ws)) << r;
  }
}

TEST(Staco, ComposesReplicationByReplicationAndOnTheEstimates) {
  TestSession test;
  Session& s = test.session;
  AddColumn(s, "x", {1, 4, 2, 8, 5, 7});
  AddColumn(s, "y", {3, 3, 1, 1, 2, 8});  // no zero mean in any resample
  // d and q are appended as statistics 2 and 3, after m and n.
  test.Run("stag MEAN(m;x) / MEAN(n;y)\nstaco d m - n\nstaco q (-m) / n");
  const TSAD& t = s.Stats;
  ASSERT_EQ(t.StatCount(), 4);
  EXPECT_DOUBLE_EQ(t.StatEstimates[2], 4.5 - 3);
  EXPECT_DOUBLE_EQ(t.StatEstimates[3], -4.5 / 3);
  // Checks every 997th replication.
  for (int r = 0; r < t.Replications; r += 997) {
    EXPECT_NEAR(t.StatValues[2][r], t.StatValues[0][r] - t.StatValues[1][r], 1e-12) << r;
    EXPECT_NEAR(t.StatValues[3][r], -t.StatValues[0][r] / t.StatValues[1][r], 1e-12) << r;
  }
  for (const Txlist& values : t.StatValues) EXPECT_EQ(values.size(), static_cast<std::size_t>(t.Replications));
  EXPECT_FALSE(t.UseStatistics);

  // An unknown name redefines d with a missing estimate rather than adding a statistic, and a bare
  // staco adds none.
  test.Run("staco d nosuch+1\nstaco");
  EXPECT_TRUE(std::isnan(t.StatEstimates[2]));
  EXPECT_EQ(t.StatCount(), 4);
}

TEST(Staco, BeforeAnyStagEvaluatesOneReplication) {
  TestSession test;
  // Without a prior stag there are no replications, so only the estimate 1 + 2 = 3 is computed and
  // the value list stays empty.
  test.Run("staco d 1+2");
  const TSAD& t = test.session.Stats;
  ASSERT_EQ(t.StatCount(), 1);
  EXPECT_EQ(t.StatValues[0].size(), 0u);
  EXPECT_EQ(t.StatEstimates[0], 3);
  EXPECT_EQ(test.session.Result.LastError, 0);
}

TEST(Stes, TableOfSelectedStatistics) {
  TestSession test;
  Session& s = test.session;
  // A known distribution: the share of draws not above 3 is 0.6, so the bounds are the smallest
  // and the largest of the five values (IDFN(0.6) = 0.25, levels NormalCdf(-1.46), NormalCdf(2.46)).
  s.Stats.Initialized = true;
  s.Stats.Replications = 5;
  GetOrCreateStatistic(s, "m", true);
  s.Stats.StatValues[0] = {3, 1, 2, 4, 5};
  s.Stats.StatEstimates[0] = 3;
  // stes nosuch prints nothing; M matches m regardless of case, and since m is named twice it gets
  // two rows.
  test.Run("stes nosuch\nstes M m");
  // SE is the sample standard deviation of 1..5, sqrt(10 / 4) = sqrt(2.5), and t = 3 / SE.
  const std::string row = "<tr><td>m</td><td>3</td><td>" + FormatNumber(std::sqrt(2.5), ',') + "</td><td>" +
                          FormatNumber(3 / std::sqrt(2.5), ',') + "</td><td>1</td><td>5</td></tr>";
  EXPECT_EQ(Plain(test.Output()),
            "<br>Estimates (statistical computing):<br><table><tr><td><b> name </b></td><td><b> estimate </b></td>"
            "<td><b> SE </b></td><td><b> t </b></td><td><b> 2.5 perc bc </b></td><td><b> 97.5 perc bc </b></td></tr>" +
                row + row + "</table><br><br>");
  EXPECT_DOUBLE_EQ(s.Stats.StatSE[0], std::sqrt(2.5));
  EXPECT_DOUBLE_EQ(s.Stats.StatT[0], 3 / std::sqrt(2.5));

  TestSession empty;
  // Without any stag results, stes prints nothing, even for a named statistic.
  empty.Run("stes\nstes nosuch");
  EXPECT_EQ(empty.Output(), "");
}

}  // namespace
