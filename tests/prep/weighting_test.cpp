/*
 * Tests weightby, the weighting efficiency WE it reports, the weighted counts and wnorm. AddColumn
 * and DropColumn change the table directly, without a command, so the tests can watch how the next
 * command brings weighting up to date: the weight index follows its variable, and weighting
 * switches off once that variable is gone. Output uses the comma as decimal separator.
 */
#include "prep/weighting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/primitives.h"
#include "test_session.h"
#include "workspace/registry.h"

namespace {

const double kNaN = std::nan("");
using Color = WindowServices::Color;

// Adds a column; every column of one test has the same length.
int AddColumn(TestSession& test, const std::string& name, const Txlist& values) {
  test.session.Table.ObsCount = static_cast<int>(values.size());
  const int v = AddVariable(test.session, name);
  test.session.Table.Data[v] = values;
  return v;
}

// A data set changes only by these direct calls here; vdrop belongs to case selection.
void DropColumn(TestSession& test, int v) {
  // Neither the window list nor the weighting state is touched here; the next command brings them
  // up to date.
  DataTable& table = test.session.Table;
  table.VarNames.erase(table.VarNames.begin() + v);
  table.Data.erase(table.Data.begin() + v);
}

TEST(Weightby, SwitchesOnAndShowsTheEfficiency) {
  struct Case {
    Txlist w;
    std::string output, detail;
    Color color;
  };
  // WE is the number of present weights over the sum of their squares: {1, 2, 3} gives 3 / 14 =
  // 0.214..., {0.5, 1.5} gives 2 / 2.5 = 0.8. Values below 1 are marked LOW and red, and the
  // detail rounds to two decimals.
  const Case cases[] = {
      {{1, 1, 1, 1}, "Weighting efficiency WE = 1<br>", "WE=1 (by w)", Color::Lime},
      {{2, 2, 2, 2}, "Weighting efficiency WE = 0,25 (LOW!!)<br>", "WE=0,25 (by w)", Color::Red},
      {{0.5, 1.5, kNaN}, "Weighting efficiency WE = 0,8 (LOW!!)<br>", "WE=0,8 (by w)", Color::Red},
      {{1, 2, 3}, "Weighting efficiency WE = 0,214285714285714 (LOW!!)<br>", "WE=0,21 (by w)", Color::Red},
      {{0, 0, kNaN}, "Weighting efficiency WE = Nan<br>", "WE=Nan (by w)", Color::Lime},
      // Squares beyond the largest double, and below the smallest: 2 / (2 * 1e308) and
      // 2 / (2 * 1e-340), not 0 and Nan.
      {{1e154, 1e154}, "Weighting efficiency WE = 1E-308 (LOW!!)<br>", "WE=0 (by w)", Color::Red},
      {{1e-170, 1e-170}, "Weighting efficiency WE = +Inf<br>", "WE=+Inf (by w)", Color::Lime},
  };
  for (const auto& c : cases) {
    TestSession test;
    const int w = AddColumn(test, "w", c.w);
    test.Run("weightby w");
    EXPECT_EQ(test.Output(), c.output);
    EXPECT_TRUE(test.session.Weighting.WeightingOn);
    EXPECT_EQ(test.session.Weighting.WeightVar, w);
    EXPECT_TRUE(test.window.weighting.on);
    EXPECT_EQ(test.window.weighting.detail, c.detail);
    EXPECT_EQ(test.window.weighting.detail_color, c.color) << c.detail;
    EXPECT_EQ(test.session.Result.LastError, 0);
  }
}

TEST(Weightby, NameAsTypedUnknownNameAndNoName) {
  TestSession test;
  AddColumn(test, "x", {1, 2});
  AddColumn(test, "w", {1, 1});
  // The name is kept as typed while the lookup ignores case.
  test.Run("weightby W");
  EXPECT_EQ(test.session.Weighting.WeightVarName, "W");
  EXPECT_EQ(test.session.Weighting.WeightVar, 1);
  EXPECT_EQ(test.window.weighting.detail, "WE=1 (by W)");

  for (const std::string statement : {"weightby nosuchvariable", "weightby"}) {
    // Switched on before each statement, so each one is seen switching it off.
    test.Run("weightby w");
    const std::string before = test.Output();
    test.Run(statement);
    EXPECT_EQ(test.Output(), before) << statement << " writes nothing";
    EXPECT_FALSE(test.session.Weighting.WeightingOn) << statement;
    EXPECT_EQ(test.session.Weighting.WeightVar, -1);
    EXPECT_EQ(test.session.Weighting.WeightVarName, "");
    EXPECT_FALSE(test.window.weighting.on);
    EXPECT_EQ(test.window.weighting.detail, "");
    EXPECT_EQ(test.session.Result.LastError, 0);
  }
}

TEST(RefreshWeighting, FollowsTheVariableAndSwitchesOffWhenItIsDropped) {
  TestSession test;
  const int a = AddColumn(test, "a", {5, 6, 7});
  AddColumn(test, "w", {1, 2, 3});
  test.Run("weightby w");
  // Dropping a moves w from index 1 to 0.
  DropColumn(test, a);
  test.Run("print next");
  EXPECT_TRUE(test.session.Weighting.WeightingOn);
  EXPECT_EQ(test.session.Weighting.WeightVar, 0) << "the index follows the variable";
  // 1 + 2 + 3 = 6.
  EXPECT_EQ(WeightedCount(test.session, 0), 6);
  EXPECT_EQ(CurrentWeights(test.session), (Txlist{1, 2, 3}));

  // Now the weight variable itself is gone.
  DropColumn(test, 0);
  test.Run("print next");
  EXPECT_FALSE(test.session.Weighting.WeightingOn);
  EXPECT_EQ(test.session.Weighting.WeightVar, -1);
  EXPECT_EQ(test.session.Weighting.WeightVarName, "");
  EXPECT_FALSE(test.window.weighting.on);
  EXPECT_TRUE(CurrentWeights(test.session).empty());
}

TEST(WeightedCounts, OffOnAndPairRule) {
  TestSession test;
  const int x = AddColumn(test, "x", {1, kNaN, 3, 4, 5});
  AddColumn(test, "w", {0.5, 9, 2, kNaN, 0});
  // Unweighted, both counts are the 4 present values of x.
  EXPECT_EQ(WeightedCount(test.session, x), 4);
  EXPECT_EQ(ValidCount(test.session, x), 4);
  test.Run("weightby w");
  // Observations 1, 3 and 5: x and weight present; 2.5 rounds to even.
  EXPECT_EQ(ValidCount(test.session, x), 2.5);
  EXPECT_EQ(WeightedCount(test.session, x), 2);
  // The same pairs give the mean (0.5 * 1 + 2 * 3 + 0 * 5) / 2.5.
  EXPECT_EQ(WeightedMean(test.session.Table.Data[x], CurrentWeights(test.session)), (0.5 + 6) / 2.5);
  // An index past the table counts 0, while ValidCount of -1 is NaN.
  EXPECT_EQ(WeightedCount(test.session, 7), 0);
  EXPECT_TRUE(std::isnan(ValidCount(test.session, -1)));

  AddColumn(test, "half", {3.5, 0, 0, 0, 0});
  // Only the first observation weighs anything: 3.5, where x is 1.
  test.Run("weightby half");
  EXPECT_EQ(WeightedCount(test.session, x), 4) << "3.5 rounds to even";
}

TEST(WeightingEfficiency, IgnoresTheWeightingState) {
  TestSession test;
  const int w = AddColumn(test, "w", {1, 3, kNaN});
  AddColumn(test, "v", {2, 0, 1});
  EXPECT_EQ(WeightingEfficiency(test.session, w), 0.2);  // 2 / (1 + 9)
  test.Run("weightby v");
  EXPECT_EQ(WeightingEfficiency(test.session, w), 0.2);
  EXPECT_TRUE(test.session.Weighting.WeightingOn) << "the state is left as it was";
  EXPECT_TRUE(std::isnan(WeightingEfficiency(test.session, -1)));
}

TEST(Wnorm, NewOutputInPlaceAndNamedOutput) {
  TestSession test;
  const int w = AddColumn(test, "w", {2, 4, kNaN});
  // Divides by the mean of the present weights, 3, and keeps missing values missing.
  test.Run("wnorm w");
  const int out = FindVariable(test.session, "w.wnorm");
  ASSERT_NE(out, -1);
  const Txlist& normalised = test.session.Table.Data[out];
  EXPECT_DOUBLE_EQ(normalised[0], 2 / 3.0);
  EXPECT_DOUBLE_EQ(normalised[1], 4 / 3.0);
  EXPECT_TRUE(std::isnan(normalised[2]));
  EXPECT_EQ(test.window.variable_list.back(), "w.wnorm");
  EXPECT_FALSE(test.session.Weighting.WeightingOn) << "wnorm chooses no weighting variable";

  // A second name equal to the input overwrites it in place, adding no column.
  test.Run("wnorm w w");
  EXPECT_EQ(test.session.Table.VarCount(), 2);
  EXPECT_DOUBLE_EQ(test.session.Table.Data[w][0], 2 / 3.0);
  EXPECT_DOUBLE_EQ(test.session.Table.Data[w][1], 4 / 3.0);

  test.Run("weightby w\nwnorm w Other");
  // Found as other: the lookup ignores case.
  const int other = FindVariable(test.session, "other");
  ASSERT_NE(other, -1);
  EXPECT_DOUBLE_EQ(test.session.Table.Data[other][1], 4 / 3.0) << "the mean of a mean-1 column is 1";
  EXPECT_TRUE(test.session.Weighting.WeightingOn);
  EXPECT_EQ(test.session.Result.LastError, 0);
}

TEST(Wnorm, FailureCodes) {
  struct Case {
    std::string statement;
    int code;
    std::string text;
  };
  // Code 4 means no present weights; code 5 means their mean is 0.
  const Case cases[] = {
      {"wnorm", 1, "[WNORM] wnorm variable_input {variable_output}"},
      {"wnorm nosuch", 2, "[WNORM] weighting variable does not exist!"},
      {"wnorm empty", 4, "[WNORM] invalid weights!"},
      {"wnorm zero", 5, "[WNORM] weights cannot be normalized!"},
  };
  for (const auto& c : cases) {
    TestSession test;
    AddColumn(test, "empty", {kNaN, kNaN});
    AddColumn(test, "zero", {0, kNaN});
    AddColumn(test, "w", {1, 1});
    // Weighting is on before the failing statement and must survive it.
    test.Run("weightby w");
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, c.code) << c.statement;
    EXPECT_EQ(test.session.Result.LastErrorText, c.text);
    EXPECT_TRUE(test.session.Weighting.WeightingOn) << "weighting stays as it was";
    EXPECT_EQ(test.session.Weighting.WeightVar, 2);
    // Codes 1 to 4 fail before any output exists; code 5 fails after creating it.
    EXPECT_EQ(test.session.Table.VarCount(), c.code == 5 ? 4 : 3) << "only code 5 has created its output";
    // zero keeps its 0 whatever the statement.
    EXPECT_EQ(test.session.Table.Data[1][0], 0);
    EXPECT_EQ(test.session.Table.Data[2], (Txlist{1, 1}));
  }
  // Code 5 has already created a new output; existing columns keep their values.
  TestSession test;
  AddColumn(test, "zero", {0, kNaN});
  test.Run("wnorm zero");
  const int out = FindVariable(test.session, "zero.wnorm");
  ASSERT_NE(out, -1);
  // The new output holds 0 in both observations, the missing one included.
  EXPECT_EQ(test.session.Table.Data[out], (Txlist{0, 0}));
  test.Run("wnorm zero zero");
  // In place, the failing normalisation leaves zero's values as they were, the missing one
  // included.
  EXPECT_EQ(test.session.Table.Data[0][0], 0);
  EXPECT_TRUE(std::isnan(test.session.Table.Data[0][1]));
}

}  // namespace
