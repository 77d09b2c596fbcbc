#include "model/normal_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/normal_tables.h"

namespace {

// The estimation's inlined lookup must give NormalCdf's entry for every input, ties included:
// inputs on a fine grid, exactly between two grid points (where the index rounds half to even)
// and next to them, beyond both ends, infinities and NaN.
TEST(NormalLinkTest, AgreesWithNormalCdfEverywhere) {
  const NormalLink link;
  std::vector<double> inputs{std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             -4.0,
                             4.0,
                             -4.004,
                             4.004,
                             -4.006,
                             4.006,
                             1e300,
                             -1e300,
                             0.0,
                             -0.0};
  for (int i = -4500; i <= 4500; ++i) inputs.push_back(i / 1000.0);
  for (int k = -405; k <= 405; ++k) {
    const double tie = (k + 0.5) / 100.0;
    inputs.push_back(tie);
    inputs.push_back(std::nextafter(tie, 10.0));
    inputs.push_back(std::nextafter(tie, -10.0));
  }
  for (double x : inputs) EXPECT_EQ(link(x), NormalCdf(x)) << "x = " << x;
  EXPECT_TRUE(std::isnan(link(std::nan(""))));
}

TEST(NormalLinkTest, EightLanesAtOnce) {
  const NormalLink link;
  const NormalLink::V x = {-5, -1.96, -0.005, 0, 0.005, 0.015, 1.96, std::nan("")};
  const NormalLink::V p = link(x);
  for (int lane = 0; lane < 7; ++lane) EXPECT_EQ(p[lane], NormalCdf(x[lane]));
  EXPECT_TRUE(std::isnan(p[7]));
}

}  // namespace
