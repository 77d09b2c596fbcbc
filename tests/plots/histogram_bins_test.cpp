#include "plots/histogram_bins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

Txlist Range(int from, int to) {
  Txlist values;
  for (int v = from; v <= to; ++v) values.push_back(v);
  return values;
}

TEST(HistogramBinCount, EachRuleAndTheLargestOfThem) {
  struct Case {
    const char* name;
    Txlist values;
    int scott, sturges, freedman_diaconis, chosen;
  };
  // Worked by hand: for 1 .. 100 Scott's width is 3.5 * sqrt(3383.5) / 100^(1/3) = 43.86, so
  // 99 / 43.86 rounds up to 3; Freedman-Diaconis has IQR 76 - 26 = 50, width 21.54, 4.6 -> 5;
  // Sturges 1 + 3.322 ln 100 = 16.3 -> 17.
  const Case cases[] = {
      {"1..100", Range(1, 100), 3, 17, 5, 17},
      {"fifty fives", Txlist(50, 5.0), 1, 14, 1, 14},
      {"one value", {7.0}, 1, 1, 1, 1},
      {"no value", {}, 1, 1, 1, 1},
      // Sturges uses the natural logarithm: 1 + 3.322 ln 2 = 3.3; the decimal one would give 2.
      {"two values", {1.0, 6.0}, 1, 4, 1, 4},
      // Zero spread about a zero mean: Scott's 0/0 becomes 1.
      {"all zero", Txlist(10, 0.0), 1, 9, 1, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScottBinCount(c.values), c.scott) << c.name;
    EXPECT_EQ(SturgesBinCount(c.values), c.sturges) << c.name;
    EXPECT_EQ(FreedmanDiaconisBinCount(c.values), c.freedman_diaconis) << c.name;
    EXPECT_EQ(HistogramBinCount(c.values), c.chosen) << c.name;
  }
}

TEST(HistogramBinCount, FarOutlierIsCutToTheLargestCount) {
  // Freedman-Diaconis alone would ask for about 1e300 bins.
  const Txlist values = {0.0, 1.0, 2.0, 3.0, 1e300};
  EXPECT_EQ(FreedmanDiaconisBinCount(values), kMaxHistogramBins);
  EXPECT_EQ(BinTotals(values, Txlist(values.size(), 1.0)).totals.size(), static_cast<std::size_t>(kMaxHistogramBins));
}

TEST(BinTotals, OneToHundredMaximumInLastBin) {
  const Txlist values = Range(1, 100);
  const HistogramBins bins = BinTotals(values, Txlist(values.size(), 1.0));
  ASSERT_EQ(bins.totals.size(), 17u);
  EXPECT_EQ(bins.min, 1.0);
  EXPECT_DOUBLE_EQ(bins.width, 99.0 / 17.0);
  // Bin 0 holds 1 .. 6 (edge 6.82), bin 16 holds 95 .. 100 (edge 94.18).
  EXPECT_EQ(bins.totals[0], 6.0);
  EXPECT_EQ(bins.totals[16], 6.0);
  EXPECT_EQ(std::accumulate(bins.totals.begin(), bins.totals.end(), 0.0), 100.0);
}

TEST(BinTotals, EqualValuesAllGoIntoBinZeroWithWidthZero) {
  const Txlist values(50, 5.0);
  const HistogramBins bins = BinTotals(values, Txlist(50, 1.0));
  ASSERT_EQ(bins.totals.size(), 14u);
  EXPECT_EQ(bins.width, 0.0);
  EXPECT_EQ(bins.totals[0], 50.0);
  for (std::size_t j = 1; j < bins.totals.size(); ++j) EXPECT_EQ(bins.totals[j], 0.0) << j;
}

TEST(BinTotals, BarsSumTheWeights) {
  // Sturges gives five bins of width 1 from 1: 1 and 1.5 share bin 0, the maximum 6 lands on
  // 5 and goes into bin 4.
  const HistogramBins bins = BinTotals({1.0, 1.5, 6.0}, {2.0, 0.75, 0.5});
  ASSERT_EQ(bins.totals.size(), 5u);
  EXPECT_EQ(bins.totals, (Txlist{2.75, 0.0, 0.0, 0.0, 0.5}));
}

TEST(BinTotals, SpreadBeyondTheDoubleRangeStaysInsideTheBins) {
  const Txlist values = {-1e308, 0.0, 1e308};
  const HistogramBins bins = BinTotals(values, Txlist(3, 1.0));
  EXPECT_EQ(std::accumulate(bins.totals.begin(), bins.totals.end(), 0.0), 3.0);
}

}  // namespace
