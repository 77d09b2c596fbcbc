/*
 * Runs compute statements through a test session and checks the resulting columns. The tests cover
 * how the target and expression are read from a statement, how new targets are named and listed,
 * and how each observation sees values written for earlier ones. Whole-variable functions such as
 * $MEAN, $QUANTILE and $OBS see the table as it stands at each observation, weighted when
 * weighting is on. $RANDOM and $SHUFFLE use a std::mt19937 seeded by $seed, and the tests replay
 * those draws by hand.
 */
#include "expr/compute.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "expression_fixture.h"
#include "workspace/registry.h"

namespace {

// Copies the named column, or returns an empty list when FindVariable gives a negative index for
// an unknown name.
Txlist Column(const TestSession& test, const std::string& name) {
  const int v = FindVariable(test.session, name);
  return v < 0 ? Txlist{} : test.session.Table.Data[v];
}

// Compares element by element with SameValue so missing values match each other.
void ExpectColumn(const TestSession& test, const std::string& name, const Txlist& expected) {
  const Txlist actual = Column(test, name);
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(SameValue(actual[i], expected[i])) << name << "[" << i << "] = " << actual[i];
}

TEST(Compute, StatementsAsUsersWriteThem) {
  struct Case {
    std::string statement;
    Txlist expected_y;
  };
  // Each statement runs on x = 1, 2, missing and a y of nines. Every expected y therefore shows
  // the column fully replaced, missing wherever the expression fails.
  const Case cases[] = {
      {"compute y 2+3*4", {14, 14, 14}},
      {"compute y (1-3)*2", {-4, -4, -4}},
      {"compute y -x", {-1, -2, kNan}},
      {"compute y x * -1", {-1, -2, kNan}},
      {"compute y = 2", {2, 2, 2}},  // the "=" after the target is not part of the expression
      {"compute y = -x", {-1, -2, kNan}},
      {"compute y = = 2", {kNan, kNan, kNan}},  // only one "=" is skipped
      {"compute y 2 =", {kNan, kNan, kNan}},
      {"compute y $ABS(-x)", {1, 2, kNan}},  // "(-" reads "(0-"
      {"compute y 1,5", {1.5, 1.5, 1.5}},
      {"compute y 1.5", {kNan, kNan, kNan}},
      {"compute y x/0", {HUGE_VAL, HUGE_VAL, kNan}},
      {"compute y", {kNan, kNan, kNan}},
      {"compute Y 2*X", {2, 4, kNan}},
      {"compute y $I()", {1, 2, 3}},
  };
  for (const auto& c : cases) {
    TestSession test;
    SetTable(test.session, {{"x", {1, 2, kNan}}, {"y", {9, 9, 9}}});
    test.Run(c.statement);
    ExpectColumn(test, "y", c.expected_y);
    EXPECT_EQ(test.Output(), "") << c.statement << ": compute writes nothing";
  }
}

TEST(Compute, NewTargetsAndTheCommandWordAlone) {
  TestSession test;
  SetTable(test.session, {{"x", {1, 2}}});
  // A bare compute does nothing. A hyphen in a new name becomes two underscores, and only the new
  // targets reach the window's variable list.
  test.Run("compute\ncompute new x+1\ncompute a-b 7");
  EXPECT_EQ(test.session.Table.VarNames, (std::vector<std::string>{"x", "new", "a__b"}));
  ExpectColumn(test, "new", {2, 3});
  ExpectColumn(test, "a__b", {7, 7});
  EXPECT_EQ(test.window.variable_list, (std::vector<std::string>{"new", "a__b"}));
}

TEST(Compute, LaterObservationsSeeEarlierResults) {
  TestSession test;
  SetTable(test.session, {{"x", {1, 2, 3}}});
  test.Run("compute x x+1\ncompute z x-$MEAN(x)\ncompute x x-$MEAN(x)");
  // After the first statement x is 2, 3, 4 with mean 3, so z is -1, 0, 1. In the third statement,
  // observation 0 gives 2-3 = -1. Observation 1 then sees -1, 3, 4 with mean 2 and gives 1.
  // Observation 2 sees -1, 1, 4 with mean 4/3 and gives 2.666...
  ExpectColumn(test, "z", {-1, 0, 1});
  // At each observation the mean already includes the values replaced before it.
  ExpectColumn(test, "x", {-1, 1, 2.66666666666667});
}

TEST(Compute, WholeVariableResultsFollowTheTargetAndTheWeights) {
  TestSession test;
  SetTable(test.session, {{"x", {1, 2, 3, 4}}, {"w", {1, 1, 1, 1}}});
  // A new target starts as zeros; each observation counts the zeros not yet overwritten.
  test.Run("compute c $OBS(c;0)+$OBS(x;x)*0");
  // c starts as 0, 0, 0, 0, so at observation 0 $OBS(c;0) counts four zeros. Each later
  // observation counts one fewer, because the earlier results are no longer zero.
  ExpectColumn(test, "c", {4, 3, 2, 1});
  // $QUANTILE(q;1) is the largest q so far: 0, 1, 2, 3 in turn, so q becomes 1, 2, 3, 4.
  test.Run("compute q $QUANTILE(q;1)+1");
  ExpectColumn(test, "q", {1, 2, 3, 4});
  // For x = 1..4 the mean is 2.5, the median is 2.5, and one value equals 3, so every observation
  // gives 2.5+2.5+1 = 6.
  test.Run("compute m $MEAN(x)+$QUANTILE(x;0,5)+$OBS(x;3)");
  ExpectColumn(test, "m", {6, 6, 6, 6});

  // Weighting by w, which is also the target of the next statement.
  test.session.Weighting = WeightingState{true, 1, std::string("w")};
  // At observation 0 all weights are 1, so w becomes 2.5*1. At observation 1 the weights are 2.5,
  // 1, 1, 1, giving (2.5+2+3+4)/5.5*2 = 4.1818...
  test.Run("compute w $MEAN(x)*$I()");
  // The weights are the target: every mean sees the weights written before it.
  ExpectColumn(test, "w", {2.5, 4.18181818181818, 6.17277486910995, 9.63780339076216});
}

TEST(Compute, VoidTargetKeepsOnlyTheSideEffects) {
  TestSession test;
  const Txlist values = {1, 2, 3, 4, 5, 6, 7, 8};
  SetTable(test.session, {{"x", values}});
  // #VOID, in either case, keeps no column and adds nothing to the list, but $SHUFFLE still
  // permutes x in place.
  test.Run("$seed 7\ncompute #VOID $SHUFFLE(x)\ncompute #void 1");
  EXPECT_EQ(test.session.Table.VarNames, (std::vector<std::string>{"x"}));
  EXPECT_EQ(test.window.variable_list, (std::vector<std::string>{"x"}));
  Txlist shuffled = Column(test, "x");
  EXPECT_NE(shuffled, values);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, values);
}

TEST(Compute, NoWholeVariableResultIsKeptWhileACallMayWriteToTheTable) {
  TestSession test;
  const Txlist values = {1, 2, 3, 4, 5, 6, 7, 8};
  const Txlist weights = {1, 2, 3, 4, 5, 6, 7, 8};
  SetTable(test.session, {{"x", values}, {"w", weights}});
  test.session.Weighting = WeightingState{true, 1, std::string("w")};
  // Weighted, the mean moves as the swaps carry values to other weights; MEAN runs before
  // SHUFFLE at each observation, so it sees the swaps of the earlier ones.
  test.Run("$seed 7\ncompute m $MEAN(x)+$shuffle(x)*0");

  // Replays the run by hand: at each observation, take the weighted mean of the current x, then
  // make the same swap $SHUFFLE makes.
  std::mt19937 generator(7);
  Txlist x = values;
  Txlist expected;
  for (std::size_t obs = 0; obs < x.size(); ++obs) {
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) sum += x[i] * weights[i];
    expected.push_back(sum / 36.0);  // 36: the sum of the weights
    // The index is the 32-bit draw times the size, keeping the upper 32 bits, which always lies in
    // [0, size). For size 8 that is the draw shifted right by 29.
    std::swap(x[obs], x[(static_cast<std::uint64_t>(generator()) * x.size()) >> 32]);
  }
  ASSERT_NE(expected.front(), expected.back()) << "the swaps should move the mean";
  const Txlist m = Column(test, "m");
  ASSERT_EQ(m.size(), expected.size());
  // compute keeps 15 significant digits of each value.
  for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], expected[i], 1e-13) << i;
}

TEST(Compute, RandomRepeatsAfterTheSameSeed) {
  TestSession test;
  SetTable(test.session, {{"x", Txlist(50, 0.0)}});
  test.Run("$seed 42\ncompute r $RANDOM()");
  const Txlist first = Column(test, "r");
  test.Run("$seed 42\ncompute r $RANDOM()");
  EXPECT_EQ(Column(test, "r"), first);

  // The first draw divided by 2^32 is the first observation's value, so every value lies in [0,
  // 1).
  std::mt19937 generator(42);
  const double draw = static_cast<double>(generator()) / 4294967296.0;
  EXPECT_NEAR(first[0], draw, 1e-14);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](double r) { return r >= 0 && r < 1; }));
  EXPECT_NE(first[0], first[1]) << "one draw per observation";
}

TEST(Compute, ShufflePermutesInPlaceWithTheSessionGenerator) {
  TestSession test;
  const Txlist values = {1, 2, 3, 4, 5, 6, 7, 8};
  SetTable(test.session, {{"x", values}});
  test.Run("$seed 7\ncompute t $SHUFFLE(x)");
  Txlist shuffled = Column(test, "x");
  EXPECT_NE(shuffled, values);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, values);

  // The same swaps by hand: position obs with a draw from the whole range.
  std::mt19937 generator(7);
  Txlist expected = values;
  Txlist returned;
  for (std::size_t obs = 0; obs < expected.size(); ++obs) {
    // Position obs swaps with a position drawn from the whole range, including ones already
    // passed.
    std::swap(expected[obs], expected[(static_cast<std::uint64_t>(generator()) * expected.size()) >> 32]);
    returned.push_back(expected[obs]);
  }
  EXPECT_EQ(Column(test, "x"), expected);
  // t holds x[obs] read right after the swap at obs, before later swaps can move it.
  EXPECT_EQ(Column(test, "t"), returned) << "the value at the observation right after its swap";
}

}  // namespace
