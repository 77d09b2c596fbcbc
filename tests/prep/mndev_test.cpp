/*
 * Tests mndev, which writes each value's deviation from the column mean, weighted when weights are
 * active, to x.mndev or to a named output that may be the input itself. Missing values stay
 * missing in the output. An observation with a missing weight is left out of the weighted mean yet
 * still gets a deviation. Errors report a code and leave the table unchanged.
 */
#include "prep/mndev.h"

#include <gtest/gtest.h>

#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

TEST(Mndev, DeviationsFromThePlainOrWeightedMean) {
  struct Case {
    const char* name;
    bool weighted;
    std::string statement;
    std::string output;
    Txlist expected;
  };
  // x = 1, 2, 6, NaN: plain mean 3; with w = 1, 1, 2, 5 the mean is (1 + 2 + 12) / 4 = 3.75 (the
  // weight 5 stands beside a missing x and does not count). w = NaN at an observation drops
  // that pair from the weighted mean only.
  const Case cases[] = {
      {"default output name", false, "mndev x", "x.mndev", {-2, -1, 3, NaN}},
      {"named output", false, "mndev x out", "out", {-2, -1, 3, NaN}},
      {"weighted", true, "mndev x", "x.mndev", {-2.75, -1.75, 2.25, NaN}},
      {"in place", false, "mndev x x", "x", {-2, -1, 3, NaN}},
      {"in place, weighted", true, "mndev X x", "x", {-2.75, -1.75, 2.25, NaN}},
  };
  for (const Case& c : cases) {
    TestSession test;
    SetTable(test.session, {{"x", {1, 2, 6, NaN}}, {"w", {1, 1, 2, 5}}});
    // WeightBy activates w as the weight column before the statement runs.
    if (c.weighted) WeightBy(test.session, "w");
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, 0) << c.name;
    // Show prints the whole result column when the comparison fails.
    EXPECT_TRUE(SameValues(Column(test.session, c.output), c.expected))
        << c.name << ": " << Show(Column(test.session, c.output));
    EXPECT_EQ(test.Output(), "") << c.name << ": nothing is written on success";
  }
}

TEST(Mndev, WeightedDeviationsHaveWeightedMeanZero) {
  TestSession test;
  SetTable(test.session, {{"y", {4, 7, 1, 10}}, {"w", {0.5, 2, 1, NaN}}});
  WeightBy(test.session, "w");
  test.Run("mndev y");
  const Txlist& d = Column(test.session, "y.mndev");
  EXPECT_NEAR(d[0] * 0.5 + d[1] * 2 + d[2] * 1, 0.0, 1e-12);
  // Only weights 0.5, 2 and 1 enter: (4 * 0.5 + 7 * 2 + 1 * 1) / 3.5 = 4.857, so the fourth
  // value's deviation is 10 - 4.857 = 5.143.
  EXPECT_DOUBLE_EQ(d[3], 10 - (2 + 14 + 1) / 3.5) << "a missing weight still gets a deviation";
}

TEST(Mndev, AllMissingInputGivesAllMissingOutput) {
  TestSession test;
  SetTable(test.session, {{"x", {NaN, NaN}}});
  test.Run("mndev x");
  // With no observed value there is no mean, and every deviation stays missing.
  EXPECT_TRUE(SameValues(Column(test.session, "x.mndev"), {NaN, NaN}));
}

TEST(Mndev, Errors) {
  // Code 1 marks a missing input name and code 2 an unknown input; neither creates an output
  // column.
  ExpectErrors({{"x", {1, 2}}},
               {
                   {"mndev", 1, "[MNDEV] mndev variable_input {variable_output}"},
                   {"mndev nosuch", 2, "[MNDEV] input variable does not exist!"},
               },
               [](const Session& s) { EXPECT_EQ(s.Table.VarCount(), 1) << "the table is unchanged"; });
}

}  // namespace
