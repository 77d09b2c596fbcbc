#include "session/mersenne_twister.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Single numbers and runs of every length around the state's size, mixed, over several
// regenerations of the state: the same numbers as std::mt19937 from the same seed.
TEST(MersenneTwisterTest, GivesTheStandardSequenceOneByOneAndInRuns) {
  const std::size_t runs[] = {0, 1, 7, 8, 9, 623, 624, 625, 1, 5000, 3, 1248, 17};
  for (std::uint32_t seed : {0u, 1u, 5489u, 12345u, 4294967295u}) {
    std::mt19937 reference(seed);
    MersenneTwister twister(seed);
    std::size_t drawn = 0;
    for (std::size_t run : runs) {
      EXPECT_EQ(twister(), reference()) << "seed " << seed << ", number " << drawn++;
      std::vector<std::uint32_t> many(run);
      twister.Fill(many.data(), run);
      for (std::size_t i = 0; i < run; ++i)
        ASSERT_EQ(many[i], reference()) << "seed " << seed << ", number " << drawn + i;
      drawn += run;
    }
  }
}

TEST(MersenneTwisterTest, DefaultSeedAndReseedingMatchTheStandardEngine) {
  std::mt19937 reference;
  MersenneTwister twister;
  for (int i = 0; i < 700; ++i) ASSERT_EQ(twister(), reference()) << i;
  reference.seed(99);
  twister.seed(99);
  std::vector<std::uint32_t> many(1000);
  twister.Fill(many.data(), many.size());
  for (std::size_t i = 0; i < many.size(); ++i) ASSERT_EQ(many[i], reference()) << i;
}

}  // namespace
