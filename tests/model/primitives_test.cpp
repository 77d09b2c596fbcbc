// Expected values are hand calculations from the definitions unless a comment says otherwise.
#include "model/primitives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_session.h"

namespace {

const double kNaN = std::nan("");

// NaN-aware equality for table-driven checks.
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

std::vector<double> Values(const TTSF& table) {
  std::vector<double> values;
  for (const auto& entry : table) values.push_back(entry.Value);
  return values;
}

std::vector<double> Counts(const TTSF& table) {
  std::vector<double> counts;
  for (const auto& entry : table) counts.push_back(entry.Count);
  return counts;
}

TEST(Frequencies, DistinctValuesKeepFirstOccurrence) {
  const TTSF distinct = DistinctValues({3, kNaN, 1, 3, 2, 1});
  EXPECT_EQ(Values(distinct), (Txlist{3, 1, 2}));
  EXPECT_EQ(Counts(distinct), (Txlist{0, 0, 0}));
  EXPECT_TRUE(DistinctValues({}).empty());
  EXPECT_TRUE(DistinctValues({kNaN, kNaN}).empty());
  const TTSF zeros = DistinctValues({-0.0, 0.0});
  ASSERT_EQ(zeros.size(), 1u) << "0 and -0 are one value";
  EXPECT_TRUE(std::signbit(zeros[0].Value));
  // Past 16 values the lookup changes from the list to a hash set; values seen before it still
  // count as seen.
  Txlist many;
  for (int v = 0; v < 20; ++v) many.push_back(v);
  for (double v : {5.0, 19.0, -0.0, 25.0, kNaN, 3.0, 25.0}) many.push_back(v);
  Txlist expected(many.begin(), many.begin() + 20);
  expected.push_back(25);
  EXPECT_EQ(Values(DistinctValues(many)), expected);
}

TEST(Frequencies, SortDistinct) {
  EXPECT_TRUE(SortDistinct({}).empty());
  const TTSF one = SortDistinct({{7, 4}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Count, 4) << "a single entry is copied with its count";
  const TTSF sorted = SortDistinct({{3, 1}, {-1, 1}, {2, 1}});
  EXPECT_EQ(Values(sorted), (Txlist{-1, 2, 3}));
  EXPECT_EQ(Counts(sorted), (Txlist{0, 0, 0}));
  EXPECT_EQ(Values(SortDistinct({{2, 0}, {1, 0}, {2, 0}, {1, 0}})), (Txlist{1, 2, 2, 2}))
      << "repetitions become the maximum";
}

TEST(Frequencies, CountedAndWeighted) {
  const TTSF list = SortDistinct(DistinctValues({2, 1, 2, kNaN, 3}));
  EXPECT_EQ(Counts(CountFrequencies(list, {2, 1, 2, kNaN, 3})), (Txlist{1, 2, 1}));
  EXPECT_EQ(Counts(CountFrequencies(list, {})), (Txlist{0, 0, 0}));

  struct Case {
    Txlist x, w;
    Txlist values, counts;
  };
  const Case cases[] = {
      {{1, 1, 2}, {1, 1, 0}, {1}, {2}},                   // zero weight removes the value
      {{1, 1, 2}, {}, {1, 2}, {2, 1}},                    // empty weights: all 1
      {{1, 1, 2}, {5}, {1, 2}, {2, 1}},                   // one weight beside longer data: all 1
      {{1, 2, 2}, {0.5, kNaN, 1.5}, {1, 2}, {0.5, 1.5}},  // missing weight skipped
      {{1, 2}, {-1, 0}, {kNaN}, {kNaN}},                  // nothing left
      {{1, 2, 3}, {2, -3, 1}, {1, 3}, {2, 1}},            // negative count removed
  };
  for (const auto& c : cases) {
    const TTSF table = WeightedFrequencies(SortDistinct(DistinctValues(c.x)), c.x, c.w);
    ASSERT_EQ(table.size(), c.values.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_TRUE(Same(table[i].Value, c.values[i])) << i;
      EXPECT_TRUE(Same(table[i].Count, c.counts[i])) << i;
    }
  }
  EXPECT_TRUE(std::isnan(WeightedFrequencies({}, {}, {})[0].Value));
}

TEST(Moments, Table) {
  struct Case {
    const char* name;
    double got, expected;
  };
  const Case cases[] = {
      {"mean skips NaN", WeightedMean({1, 2, kNaN}, {}), 1.5},
      {"weighted mean", WeightedMean({1, 3}, {1, 3}), 2.5},
      {"one weight beside three values", WeightedMean({1, 2, 6}, {10}), 3},
      {"pair rule", WeightedMean({1, 2, 3}, {1, kNaN, 1}), 2},
      {"mean of nothing", WeightedMean({}, {}), kNaN},
      {"mean of all missing", WeightedMean({kNaN}, {1}), kNaN},
      {"sum", WeightedSum({1, 2, kNaN}, {2, 3, 4}), 8},
      {"sum of nothing", WeightedSum({}, {}), 0},
      {"sd divisor n-1", WeightedSD({1, 2, 3}, {}), 1},
      {"weighted sd", WeightedSD({1, 3}, {1, 3}), std::sqrt((1 * 2.25 + 3 * 0.25) / 3)},
      {"sd of one value", WeightedSD({5}, {}), kNaN},
      {"sd of nothing", WeightedSD({}, {}), kNaN},
      {"population sd", PopulationSD({1, 2, 3, kNaN}), std::sqrt(2.0 / 3)},
      {"population sd of nothing", PopulationSD({kNaN}), kNaN},
      {"rms deviation", RmsDeviation({1, 3}, 1), std::sqrt(2.0)},
      {"rms deviation sees NaN", RmsDeviation({1, kNaN}, 1), kNaN},
      {"rms deviation of nothing", RmsDeviation({}, 1), kNaN},
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(c.got, c.expected)) << c.name << ": " << c.got;
}

TEST(RankSort, TiesInOrderAndMissingSlotsTrail) {
  const TVal ranked = RankSort({3, 1, 3, kNaN});
  EXPECT_EQ(ranked[0], (Txlist{1, 3, 3, 0}));
  EXPECT_EQ(ranked[1], (Txlist{1, 2, 3, 0}));
  EXPECT_EQ(RankSort({}), (TVal{{}, {}}));
  const TVal zeros = RankSort({1, -0.0, 0.0});
  EXPECT_TRUE(std::signbit(zeros[0][0]) && std::signbit(zeros[0][1])) << "the distinct value as first met";
}

TEST(EmpiricalCdf, Table) {
  struct Case {
    Txlist x;
    double v, expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 2.5, 0.5},   {{1, 2, 3, 4}, 0.5, kNaN},
      {{1, 2, 3, 4}, 4, 1},       {{4, 2, 2, 1}, 2, 0.75},
      {{1, 2, kNaN}, 2, 2 / 3.0}, {{1, 2, kNaN}, 0.5, 0},  // the missing slot holds 0, which is not above 0.5
      {{1, 2, kNaN}, -1, kNaN},   {{}, 1, kNaN},
      {{1, 2}, kNaN, kNaN},
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(EmpiricalCdf(c.x, c.v, false), c.expected)) << c.v;
  EXPECT_EQ(EmpiricalCdf({1, 2, 3, 4}, 0.5, true), 0) << "quick estimates skip it";
}

// The counting shortcut against the definition: the largest position / n over the sorted slots
// whose value is not above v, missing values included as trailing slots.
TEST(EmpiricalCdf, MatchesTheRankSortDefinitionOnRandomData) {
  std::mt19937 rng(11);
  for (int n = 1; n <= 30; ++n) {
    Txlist x(n);
    for (double& v : x) v = rng() % 7 == 0 ? kNaN : static_cast<int>(rng() % 9) - 3.0;
    const TVal ranked = RankSort(x);
    for (double v = -4.5; v <= 6; v += 0.5) {
      double expected = kNaN;
      for (int k = 0; k < n; ++k)
        if (ranked[0][k] <= v)
          expected = std::isnan(expected) ? ranked[1][k] / n : std::max(expected, ranked[1][k] / n);
      EXPECT_TRUE(Same(EmpiricalCdf(x, v, false), expected)) << "n = " << n << ", v = " << v;
    }
  }
}

TEST(Quantile, Table) {
  struct Case {
    Txlist x;
    double p, expected;
  };
  const Case cases[] = {
      {{4, 1, 3, 2}, 0.5, 2.5},  // n*p = 2: mean of 2nd and 3rd
      {{5, 4, 3, 2, 1}, 0.5, 3},
      {{1, 2, 3, 4, 5}, 0, 1},
      {{1, 2, 3, 4, 5}, 1, 5},
      {{1, 2, 3, 4, 5}, 0.3, 2},  // ceil(1.5)
      {{10, 20, 30, 40}, 0.25, 15},
      {{3, 1, 3, 2}, 0.7, 3},
      {{7}, 0.5, 7},
      {{1, 2, 3}, 1.5, kNaN},
      {{1, 2, 3}, -0.5, kNaN},
      {{1, 2, 3}, kNaN, kNaN},
      {{}, 0.5, kNaN},
      {{1, 2, kNaN}, 0, 0.5},  // the slot of the missing value (0 at position 0) joins the minimum
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(Quantile(c.x, c.p, false), c.expected)) << c.p;
  EXPECT_EQ(Quantile({1, 2, 3}, 0.5, true), 0) << "quick estimates skip it";

  TestSession test;
  test.session.SkipBootstrap = true;
  EXPECT_EQ(Quantile(test.session, {1, 2, 3}, 0.5), 0);
  EXPECT_EQ(EmpiricalCdf(test.session, {1, 2, 3}, 2), 0);
  test.session.SkipBootstrap = false;
  EXPECT_EQ(Quantile(test.session, {1, 2, 3}, 0.5), 2);
  EXPECT_EQ(EmpiricalCdf(test.session, {1, 2, 3}, 2), 2 / 3.0);
}

// The same result as the definition on sorted data, over many sizes and levels.
TEST(Quantile, MatchesTheMarkingRuleOnRandomData) {
  std::mt19937 rng(7);
  for (int n = 1; n <= 40; ++n) {
    Txlist x(n);
    for (double& v : x) v = static_cast<int>(rng() % 6);
    Txlist sorted = x;
    std::sort(sorted.begin(), sorted.end());
    for (int step = 0; step <= 20; ++step) {
      const double p = step / 20.0;
      const double np = n * p;
      const double next = std::floor(np + 1);
      double low = kNaN, high = kNaN;
      for (int k = 1; k <= n; ++k) {
        const int marks = (k == next) + (np == k);
        if (marks != 1) continue;
        if (std::isnan(low)) low = sorted[k - 1];
        high = sorted[k - 1];
      }
      EXPECT_EQ(Quantile(x, p, false), (low + high) / 2) << "n = " << n << ", p = " << p;
    }
  }
}

TEST(WeightedQuantile, Table) {
  struct Case {
    Txlist x, w;
    double p, expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, {}, 0.5, 2.5},          // exact hit of a cumulative share
      {{1, 2, 3, 4}, {2, 2, 2, 2}, 0.3, 2},  // weight above 1.5 is not averaged
      {{1, 2, 3, 4}, {}, 0.3, 1.5},          // weight 1 is averaged with the value below
      {{4, 3, 2, 1}, {1, 1, 1, 1}, 0.1, 1},  // below the first share
      {{1, 2, 3, 4}, {}, 1, 4},
      {{1, 2, 3, 4}, {}, 7, 4},
      {{1, 2, 3, 4}, {}, 0, 1},
      {{1, 2, kNaN, 4}, {1, kNaN, 1, 1}, 0.5, 2.5},
      {{1, 2}, {}, kNaN, kNaN},
      {{kNaN}, {}, 0.5, kNaN},
      {{1, 2}, {0, 0}, 0.5, kNaN},  // no positive weight left
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(WeightedQuantile(c.x, c.w, c.p), c.expected)) << c.p;
}

TEST(InvertMatrix, Cases) {
  struct Case {
    TVal a;
    bool invertible;
    TVal expected;
  };
  const Case cases[] = {
      {{{2, 0}, {0, 4}}, true, {{0.5, 0}, {0, 0.25}}},
      {{{4, 7}, {2, 6}}, true, {{0.6, -0.7}, {-0.2, 0.4}}},
      {{{0, 1}, {1, 0}}, false, {{0, 1}, {1, 0}}},                                    // zero first pivot, no pivoting
      {{{1, 2}, {2, 4}}, false, {{1, 0}, {2, 0}}},                                    // singular: zero in scaling
      {{{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}, false, {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}},  // exact 0 early
      {{}, true, {}},
      {{{1, 2}}, false, {{1, 2}}},  // not square
  };
  for (const auto& c : cases) {
    const MatrixInversion inversion = InvertMatrix(c.a);
    EXPECT_EQ(inversion.MatrixInvertible, c.invertible);
    ASSERT_EQ(inversion.Result.size(), c.expected.size());
    for (std::size_t r = 0; r < c.expected.size(); ++r)
      for (std::size_t col = 0; col < c.expected[r].size(); ++col)
        EXPECT_NEAR(inversion.Result[r][col], c.expected[r][col], 1e-15) << r << "," << col;
  }
}

// Bits pinned from the extended-precision multipliers; published results depend on these last
// bits. A double multiplier in the forward sweep misses the exact inverse of the first matrix; one
// in the backward sweep ends the second one's first entry in ...332.
TEST(InvertMatrix, MultiplierInExtendedPrecision) {
  EXPECT_EQ(InvertMatrix({{3, 1}, {1, 1}}).Result, (TVal{{0.5, -0.5}, {-0.5, 1.5}}));
  const TVal inverse = InvertMatrix({{3, 2}, {2, 3}}).Result;
  EXPECT_EQ(inverse[0][0], 0x1.3333333333333p-1);
  EXPECT_EQ(inverse[0][1], -0x1.9999999999999p-2);
  EXPECT_EQ(inverse[1][0], -0x1.9999999999999p-2);
  EXPECT_EQ(inverse[1][1], 0x1.3333333333333p-1);
}

TEST(InvertMatrix, ProductWithTheInputIsTheIdentity) {
  const TVal a = {{4, 1, 2, 0.5}, {1, 5, 1, 1}, {2, 1, 6, 2}, {0.5, 1, 2, 7}};
  const TVal inverse = InvertMatrix(a).Result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[r][k] * inverse[k][c];
      EXPECT_NEAR(sum, r == c ? 1 : 0, 1e-14);
    }
}

}  // namespace
