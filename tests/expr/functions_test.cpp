/*
 * Tests the $-functions of the text evaluator on a small table. Each case gives a text, an
 * observation and the expected number read back from the text result. The groups cover
 * comparisons, recoding and missing checks; powers, logarithms and constants; whole-variable
 * statistics, which scan the full column whatever the observation; the same statistics under
 * weighting; and stored estimates with the inverse normal.
 */
#include "expr/functions.h"

#include <gtest/gtest.h>

#include "expr/evaluator.h"
#include "expression_fixture.h"

namespace {

struct Case {
  std::string text;
  int obs;
  double expected;
};

// x = 2, 1, missing, -8; y = 4, 2, 5, 0; w = 1, 3, 1, missing.
void SetExampleTable(Session& session) {
  SetTable(session, {{"x", {2, 1, kNan, -8}}, {"y", {4, 2, 5, 0}}, {"w", {1, 3, 1, kNan}}});
}

// SameValue lets an expected missing value match a NaN result.
void ExpectCases(Session& session, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const double value = ReadValue(session, EvaluateExpression(session, c.text, c.obs));
    EXPECT_TRUE(SameValue(value, c.expected)) << c.text << " at " << c.obs << " gave " << value;
  }
}

TEST(Functions, ComparisonsRecodingAndMissingValues) {
  TestSession test;
  SetExampleTable(test.session);
  // x is 2 at observation 0 and 1 at observation 1. The operators =, ==, <>, ><, != and the
  // orderings are accepted, while =>, a missing operand, an extra argument or a missing x give
  // missing. $RECODE(x;1;10;20) gives 10 where x equals 1 and 20 otherwise, even for a missing x.
  ExpectCases(test.session, {
                                {"$IS(x;=;2)", 0, 1},
                                {"$IS(x;==;2)", 0, 1},
                                {"$IS(x;=;2)", 1, 0},
                                {"$IS(x;<>;2)", 1, 1},
                                {"$IS(x;><;2)", 1, 1},
                                {"$IS(x;!=;2)", 0, 0},
                                {"$IS(x;<;2)", 1, 1},
                                {"$IS(x;>;2)", 0, 0},
                                {"$IS(x;<=;2)", 0, 1},
                                {"$IS(x;>=;3)", 0, 0},
                                {"$IS(x;=>;2)", 0, kNan},
                                {"$IS(x;>)", 0, kNan},
                                {"$IS(x;<;1;2)", 0, kNan},
                                {"$IS(x;<;1)", 2, kNan},
                                {"$is(1/3;=;0,333333333333333)", 0, 1},  // compared after 15 digits
                                {"$RECODE(x;1;10;20)", 1, 10},
                                {"$RECODE(x;1;10;20)", 0, 20},
                                {"$RECODE(x;1;10;20)", 2, 20},
                                {"$RECODE(x;1;10)", 1, kNan},
                                {"$MISSING(x)", 2, 1},
                                {"$MISSING(x)", 0, 0},
                                {"$MISSING()", 0, 1},
                                {"$MISSING(.)", 0, 1},
                                {"$SGN(x)", 2, 0},
                                {"$SGN(x)", 3, -1},
                                {"$SGN(x)", 0, 1},
                                {"$ABS(x)", 2, kNan},
                                {"$ABS(x)", 3, 8},
                                {"$ABS()", 0, kNan},
                            });
}

TEST(Functions, PowersLogarithmsAndConstants) {
  const double inf = HUGE_VAL;
  TestSession test;
  SetExampleTable(test.session);
  // 0 to the power 0 is 1, a negative base to a fraction is missing, and 0 to the power -1 is
  // infinite. $EXP() with no argument gives e at 15 digits, $I() is the observation number counted
  // from 1, and $OBS() is the observation count.
  ExpectCases(test.session, {
                                {"$POW(x;0)", 2, 1},
                                {"$POW(0;0)", 0, 1},
                                {"$POW(0-8;1/3)", 0, kNan},
                                {"$POW(2;0-1)", 0, 0.5},
                                {"$POW(0;0-1)", 0, inf},
                                {"$POW(0;3)", 0, 0},
                                {"$POW(x;3)", 3, -512},
                                {"$POW(4;0,5)", 0, 2},
                                {"$POW(10;0-3)", 0, 0.001},
                                {"$POW(2)", 0, kNan},
                                {"$POW(x;2)", 2, kNan},
                                {"$POW($ABS(x);2)", 3, 64},  // innermost call first
                                {"$LN(0)", 0, -inf},
                                {"$LN(0-1)", 0, kNan},
                                {"$LN(1)", 0, 0},
                                {"$LN(x)", 2, kNan},
                                {"$EXP()", 0, 2.71828182845905},
                                {"$EXP(0)", 0, 1},
                                {"$EXP(x)", 2, kNan},
                                {"$I()", 0, 1},
                                {"$I(whatever)", 2, 3},
                                {"$OBS()", 1, 4},
                                {"$mean(x)*0+$Abs(0-1)", 0, 1},  // names in any case
                                {"$NOSUCH(1)", 0, kNan},
                            });
}

TEST(Functions, WholeVariableStatistics) {
  TestSession test;
  SetExampleTable(test.session);
  // $MEAN(x) skips the missing x: (2+1-8)/3. $QUANTILE(y;0,5) on sorted 0, 2, 4, 5 gives 3, midway
  // between 2 and 4, and a probability of 2 gives the largest value. $OBS(y;e) counts observations
  // where y equals e.
  ExpectCases(test.session, {
                                {"$MEAN(x)", 0, -1.66666666666667},
                                {"$MEAN(y)", 2, 2.75},
                                {"$MEAN(nosuch)", 0, kNan},
                                {"$MEAN()", 0, kNan},
                                {"$QUANTILE(y;0,5)", 0, 3},
                                {"$QUANTILE(y;0.5)", 0, kNan},
                                {"$QUANTILE(y;2)", 0, 5},
                                {"$QUANTILE(y)", 0, kNan},
                                {"$QUANTILE(y;1/0-1/0)", 0, kNan},
                                {"$OBS(x)", 0, 3},
                                {"$OBS(nosuch)", 0, kNan},
                                {"$OBS(.)", 0, 4},
                                {"$OBS(x;1)", 0, 1},
                                {"$OBS(y;x*2)", 0, 2},  // y equals 2x at the first two observations
                                {"$OBS(y;$I()*0+5)", 0, 1},
                            });
}

TEST(Functions, WeightedStatisticsUseTheWeightingVariable) {
  TestSession test;
  SetExampleTable(test.session);
  // Weighting by w = 1, 3, 1, missing.
  test.session.Weighting = WeightingState{true, 2, std::string("w")};
  // $OBS(x;1) is 3 because the one x equal to 1 carries weight 3. $QUANTILE(y;1) stays 5, since
  // only y's last value, 0, is dropped.
  ExpectCases(test.session,
              {
                  {"$MEAN(x)", 0, 1.25},   // (2*1 + 1*3) / 4: pairs with a missing value or weight are skipped
                  {"$MEAN(y)", 0, 3},      // (4 + 2*3 + 5) / 5: the missing weight drops y's last value
                  {"$OBS(y;y)", 0, kNan},  // a missing weight makes the weighted count missing
                  {"$OBS(x;1)", 0, 3},
                  {"$OBS(x)", 0, 4},  // summed weights where x and its weight are present
                  {"$QUANTILE(y;1)", 0, 5},
              });
}

TEST(Functions, StoredEstimatesAndNormalQuantile) {
  TestSession test;
  SetExampleTable(test.session);
  // One stored entry: coefficient age holds 0.25, 9, 9 and coefficient empty holds nothing.
  test.session.Eds.EdsNames = {"model"};
  test.session.Eds.EdsCoefNames = {{"age", "empty"}};
  test.session.Eds.EdsValues = {{{0.25, 9, 9}, {}}};
  test.session.Eds.EdsObsCount = {10};
  // $EST gives the first stored value at any observation and matches names in any case. An unknown
  // entry or coefficient, an empty value list or no argument gives missing. $IDFN(0,5) is the
  // median of the standard normal, 0.
  ExpectCases(test.session, {
                                {"$EST(model:age)", 3, 0.25},
                                {"$EST(MODEL:AGE)", 0, 0.25},
                                {"$EST(model:sex)", 0, kNan},
                                {"$EST(other:age)", 0, kNan},
                                {"$EST(model:empty)", 0, kNan},
                                {"$EST()", 0, kNan},
                                {"$IDFN(0,5)", 0, 0},
                                {"$IDFN(x)", 2, kNan},
                            });
}

}  // namespace
