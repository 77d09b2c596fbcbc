#include "model/normal_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_session.h"

namespace {

const double kNaN = std::nan("");

// Every entry against an evaluation independent of the table's source: std::erfc in double is
// good to about 1e-16, and no grid point's value lies within 2e-9 of a 5-decimal rounding boundary.
TEST(NormalCdfTable, EveryEntryIsThePhiRoundedToFiveDecimals) {
  const TVal& t = NormalCdfTable();
  ASSERT_EQ(t.size(), 3u);
  ASSERT_EQ(t[0].size(), 801u);
  for (int i = 0; i <= 800; ++i) {
    const double z = (i - 400) / 100.0;
    EXPECT_EQ(t[0][i], std::stod(std::to_string(i - 400) + "e-2")) << "grid point " << i << " is the nearest double";
    const double phi = 0.5 * std::erfc(-z / std::sqrt(2.0));
    EXPECT_EQ(t[1][i], std::round(phi * 1e5) / 1e5) << "z = " << z;
    EXPECT_EQ(t[2][i], t[0][i] - t[0][0]) << i;
  }
}

TEST(NormalQuantileTable, RowsAndSymmetry) {
  const TVal& t = NormalQuantileTable();
  ASSERT_EQ(t.size(), 3u);
  ASSERT_EQ(t[0].size(), 101u);
  for (int i = 0; i <= 100; ++i) {
    EXPECT_EQ(t[0][i], i / 100.0);
    EXPECT_EQ(t[1][i], -t[1][100 - i]) << i;
    EXPECT_EQ(t[2][i], t[0][i]);
  }
  EXPECT_FALSE(std::signbit(t[1][51])) << "no negative zero in the middle";
}

TEST(NormalCdf, Lookups) {
  const std::pair<double, double> cases[] = {
      {-4.5, 0.00003},      {4.5, 0.99997},      {-4, 0.00003},  {4, 0.99997},     {0, 0.5},
      {1.96, 0.975},        {-2, 0.02275},       {1.964, 0.975}, {1.966, 0.97558},  // nearer grid point
      {-INFINITY, 0.00003}, {INFINITY, 0.99997},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(NormalCdf(x), expected) << x;
  EXPECT_TRUE(std::isnan(NormalCdf(kNaN)));
}

// Exactly halfway between grid points the index goes to the even neighbour.
TEST(NormalCdf, TiesGoToTheEvenIndex) {
  const TVal& t = NormalCdfTable();
  for (int k = 0; k < 800; ++k) {
    // x whose scaled index is exactly k + 0.5 in double arithmetic
    const double x = t[0][0] + (k + 0.5) * 8 / 800;
    if ((x - t[0][0]) / t[2][800] * 800 != k + 0.5) continue;
    const int even = k % 2 == 0 ? k : k + 1;
    EXPECT_EQ(NormalCdf(x), t[1][even]) << "x = " << x;
  }
  EXPECT_EQ(NormalCdf(0.005), 0.5);        // 400.5 goes down to 400, not to 0.50399
  EXPECT_EQ(NormalCdf(-0.005), 0.5);       // 399.5 goes up to 400
  EXPECT_EQ(NormalCdf(1.965), t[1][596]);  // 596.5 goes down to 596
  EXPECT_EQ(NormalCdf(1.975), t[1][598]);  // 597.5 goes up to 598
}

TEST(NormalQuantileFast, Lookups) {
  const std::pair<double, double> cases[] = {
      {0.5, 0},   {0.975, 2},       {0.025, -2}, {1.2, 2.5},   {-0.1, -2.5},    {0, -2.5},
      {1, 2.5},   {0.97, 2},        {0.98, 2},   {0.99, 2.25}, {0.12, -1.1875}, {0.515, 0.0625},  // 51.5 -> 52
      {0.505, 0}, {0.125, -1.1875},  // 50.5 -> 50, 12.5 -> 12
  };
  for (const auto& [p, expected] : cases) EXPECT_EQ(NormalQuantileFast(p), expected) << p;
  EXPECT_TRUE(std::isnan(NormalQuantileFast(kNaN)));
}

TEST(NormalQuantilePrecise, KnotsAndInterpolation) {
  const double step = std::sqrt(2.0) / 3;
  double cumulative = 0, binomial = 1;
  for (int k = 0; k <= 18; ++k) {
    // K_k = 2^-18 * sum of C(18, j), j = 0 .. k, for k >= 1; K_0 = 0.
    if (k > 0) cumulative += binomial;
    const double knot = k == 0 ? 0.0 : cumulative / 262144.0;
    EXPECT_NEAR(NormalQuantilePrecise(knot), (k - 9) * step, 1e-14) << "knot " << k;
    binomial = binomial * (18 - k) / (k + 1);
    if (k == 0) cumulative = 1;
  }
  EXPECT_EQ(NormalQuantilePrecise(19 / 262144.0), NormalQuantilePrecise(19.0 / 262144));
  EXPECT_NEAR(NormalQuantilePrecise(0.5), -0.2357022603955158, 1e-15);
  EXPECT_NEAR(NormalQuantilePrecise(0.407264709472656), -step, 1e-12);
  EXPECT_NEAR(NormalQuantilePrecise(0.592735290527344), 0, 1e-12);
  EXPECT_NEAR(NormalQuantilePrecise(0), -4.24264068711929, 1e-14);
  EXPECT_NEAR(NormalQuantilePrecise(1), 4.24264068711929, 1e-14);
  EXPECT_NEAR(NormalQuantilePrecise(19 / 524288.0), -9 * step + step / 2, 1e-14) << "half-way in the first interval";
  for (double p : {-0.1, 1.1, kNaN}) EXPECT_TRUE(std::isnan(NormalQuantilePrecise(p))) << p;
}

TEST(Idfnprec, SwitchesNormalQuantileAndReports) {
  TestSession test;
  Session& s = test.session;
  EXPECT_FALSE(s.settings.IdfnPrecise);
  EXPECT_EQ(NormalQuantile(s, 0.975), 2);

  test.Run("$idfnprec 1");
  EXPECT_TRUE(s.settings.IdfnPrecise);
  EXPECT_NEAR(NormalQuantile(s, 0), -4.24264068711929, 1e-14);
  EXPECT_NEAR(NormalQuantile(s, 1), 4.24264068711929, 1e-14);
  EXPECT_TRUE(std::isnan(NormalQuantile(s, -0.1)));
  EXPECT_EQ(NormalQuantileFast(0.975), 2) << "the table does not follow the setting";

  test.Run("$idfnprec maybe");
  EXPECT_TRUE(s.settings.IdfnPrecise);
  test.Run("$idfnprec false");
  EXPECT_FALSE(s.settings.IdfnPrecise);
  EXPECT_EQ(NormalQuantile(s, 0.025), -2);
  test.Run("$idfnprec");
  EXPECT_EQ(test.Output(),
            "Using precise IDFN.<br>Using precise IDFN.<br>Using very fast IDFN.<br>"
            "Using very fast IDFN.<br>");
  EXPECT_EQ(s.Result.LastError, 0);
}

// Reference values from mpmath's ncdf at 40 digits on this machine. Full precision means a few
// units in the last place: a relative tolerance of 2e-15, also far out in the lower tail, where
// the table and 0.5 * erfc(-x / sqrt 2) in double (whose argument is rounded) both lose digits.
TEST(NormalCdfExact, MatchesHighPrecisionValues) {
  const struct {
    double x, expected;
  } cases[] = {
      {-37, 5.7255712225245768227e-300},
      {-20, 2.7536241186062336951e-89},
      {-8.25, 7.919726314642477341e-17},
      {-5, 2.8665157187919391167e-7},
      {-1.96, 2.4997895148220434137e-2},
      {-0.5, 3.0853753872598689636e-1},
      {0, 0.5},
      {0.005, 5.019947030907408223e-1},
      {0.3, 6.1791142218895263731e-1},
      {1.96, 9.7500210485177956586e-1},
      {5, 9.9999971334842812081e-1},
      {8.25, 9.999999999999999208e-1},
  };
  for (const auto& c : cases) EXPECT_NEAR(NormalCdfExact(c.x), c.expected, 2e-15 * c.expected) << c.x;
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(NormalCdfExact(-inf), 0.0);
  EXPECT_EQ(NormalCdfExact(-40), 0.0) << "below the smallest double";
  EXPECT_EQ(NormalCdfExact(inf), 1.0);
  EXPECT_TRUE(std::isnan(NormalCdfExact(kNaN)));
  // Between the reference points: the library's erfc, to its own precision near the middle.
  for (double x = -6; x <= 6; x += 0.0173)
    EXPECT_NEAR(NormalCdfExact(x), 0.5 * std::erfc(-x / std::sqrt(2.0)), 4e-16) << x;
}

TEST(Cdfprec, SwitchesNormalCdf) {
  TestSession test;
  Session& s = test.session;
  EXPECT_FALSE(s.settings.CdfPrecise);
  EXPECT_EQ(NormalCdf(s, 0.005), 0.5) << "the table's entry at 0";
  test.Run("$cdfprec true");
  EXPECT_TRUE(s.settings.CdfPrecise);
  EXPECT_EQ(NormalCdf(s, 0.005), NormalCdfExact(0.005));
  EXPECT_EQ(NormalCdf(0.005), 0.5) << "the table itself does not follow the setting";
}

}  // namespace
