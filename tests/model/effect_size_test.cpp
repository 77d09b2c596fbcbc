#include "model/effect_size.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/bootstrap_interval.h"
#include "test_session.h"

namespace {

TEST(EffectSize, SignedRootOfTSquaredOverTSquaredPlusN) {
  const struct {
    double estimate, se, n, expected;
  } cases[] = {
      {3, 1, 91, 0.3},    // t^2 = 9: sqrt(9 / 100)
      {-3, 1, 91, -0.3},  // the sign of the estimate
      {0, 1, 10, 0},      // sign of 0 is 0
      {6, 2, 16, 0.6},    // t = 3: sqrt(9 / 25)
      {-4, 0.5, 0, -1},   // no cases: abs(rho) = 1
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SignedEffectSize(c.estimate, c.se, c.n), c.expected, 1e-15) << c.estimate << " " << c.se;
  EXPECT_TRUE(std::isnan(SignedEffectSize(2, 0, 10))) << "a standard error of 0 gives Inf/Inf";
  EXPECT_TRUE(std::isnan(SignedEffectSize(NAN, 1, 10)));
}

TEST(EffectSize, StarsByAbsoluteSize) {
  const std::pair<double, std::string> cases[] = {{0.09, ""},     {0.1, "*"},   {-0.1, "*"},  {0.29, "*"},
                                                  {0.35, "**"},   {-0.3, "**"}, {0.5, "***"}, {0.6, "***"},
                                                  {-0.99, "***"}, {NAN, ""}};
  for (const auto& [rho, stars] : cases) EXPECT_EQ(EffectStars(rho), stars) << rho;
}

TEST(BiasCorrectedInterval, PercentileLevelsShiftedByTheMedianBias) {
  TestSession test;
  Session& s = test.session;
  // Share not above 3 of five draws is 0.6: IDFN(0.6) = 0.25 (fast table), levels
  // NormalCdf(-1.46) = 0.07215 and NormalCdf(2.46) = 0.99305, i.e. the 1st and 5th values.
  PercentileBounds b = BiasCorrectedInterval(s, {3, 1, 2, 4, 5}, 3);
  EXPECT_EQ(b.Lower, 1);
  EXPECT_EQ(b.Upper, 5);
  // Unbiased: z0 = 0, levels 0.025 and 0.975 of 1 .. 100 pick the 3rd and the 98th value.
  Txlist draws(100);
  for (int i = 0; i < 100; ++i) draws[i] = i + 1;
  b = BiasCorrectedInterval(s, draws, 50.5);
  EXPECT_EQ(b.Lower, 3);
  EXPECT_EQ(b.Upper, 98);
  // An estimate below every draw has no share: both bounds missing.
  b = BiasCorrectedInterval(s, draws, 0);
  EXPECT_TRUE(std::isnan(b.Lower));
  EXPECT_TRUE(std::isnan(b.Upper));
  // Quick estimates ask for no interval.
  s.SkipBootstrap = true;
  b = BiasCorrectedInterval(s, draws, 50.5);
  EXPECT_EQ(b.Lower, 0);
  EXPECT_EQ(b.Upper, 0);
}

}  // namespace
