/*
 * Tests cdrop, vdrop and cadd on a five-observation table of x, y and z. cdrop removes the
 * observations where one variable equals a value word, in every column at once, and reports the
 * count; how the word reads depends on the decimal separator. Failing statements leave the table
 * unchanged, and vdrop and cadd write nothing.
 */
#include "prep/selection_commands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_session.h"
#include "workspace/registry.h"

namespace {

class SelectionTest : public testing::Test {
 protected:
  // Also called inside loops to restore the table between cases.
  void SetUp() override {
    // x = 1, 2, missing, 1, 1.5 with y and z alongside.
    Table().VarNames = {"x", "y", "z"};
    Table().Data = {{1, 2, kMissing, 1, 1.5}, {10, 20, 30, 40, 50}, {kMissing, -1, -2, -3, -4}};
    Table().ObsCount = 5;
    RefreshVariableList(test.session);
  }
  DataTable& Table() { return test.session.Table; }
  TestSession test;
};

TEST_F(SelectionTest, CdropKeepsTheOtherObservationsAligned) {
  // x is 1 at the first and fourth observations, so y loses 10 and 40.
  test.Run("cdrop x 1");
  EXPECT_EQ(Table().ObsCount, 3);
  EXPECT_EQ(Table().Data[1], (Txlist{20, 30, 50}));
  EXPECT_EQ(Table().Data[2], (Txlist{-1, -2, -4}));
  EXPECT_NE(test.Output().find("observations dropped: 2<br>"), std::string::npos);
}

TEST_F(SelectionTest, CdropValueWordsFollowTheDecimalSeparator) {
  struct Case {
    std::string statement;
    Txlist kept_y;
  };
  const Case cases[] = {
      {"cdrop x .", {10, 20, 40, 50}},    // not a number: the missing ones go
      {"cdrop x 1,5", {10, 20, 30, 40}},  // comma separator: exactly 1.5
      {"cdrop x 1.5", {10, 20, 40, 50}},  // a point is no number here: missing
      {"$decsep .\ncdrop x 1.5", {10, 20, 30, 40}},
      {"cdrop X 7", {10, 20, 30, 40, 50}},  // drops nothing, still reports
      {"cdrop z Nan", {20, 30, 40, 50}},
  };
  for (const auto& c : cases) {
    SetUp();
    // Set again each time, since the $decsep case switches it to a point.
    test.session.settings.DecimalSeparator = ',';
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, 0) << c.statement;
    EXPECT_EQ(Table().Data[1], c.kept_y) << c.statement;
    EXPECT_EQ(Table().ObsCount, static_cast<int>(c.kept_y.size())) << c.statement;
    // Every column, not only y, must keep the same length.
    for (const auto& column : Table().Data) EXPECT_EQ(column.size(), c.kept_y.size()) << c.statement;
  }
}

TEST_F(SelectionTest, CdropFailuresChangeNothing) {
  const std::pair<std::string, std::pair<int, std::string>> cases[] = {
      {"cdrop", {1, "[CDROP] cdrop variable condition"}},
      {"cdrop x", {1, "[CDROP] cdrop variable condition"}},
      {"cdrop nosuch 1", {2, "[CDROP] variable does not exist"}},
  };
  // No SetUp is needed here: every statement fails and leaves the five observations.
  for (const auto& [statement, error] : cases) {
    test.Run(statement);
    EXPECT_EQ(test.session.Result.LastError, error.first) << statement;
    EXPECT_EQ(test.session.Result.LastErrorText, error.second) << statement;
    EXPECT_EQ(Table().ObsCount, 5) << statement;
    EXPECT_EQ(Table().Data[1], (Txlist{10, 20, 30, 40, 50})) << statement;
  }
  EXPECT_EQ(test.Output().find("observations dropped"), std::string::npos);
}

TEST_F(SelectionTest, VdropAndCaddWords) {
  // None of these words adds observations: no number, a decimal, and one beyond 32 bits.
  test.Run("vdrop\ncadd x\ncadd 1,5\ncadd 99999999999");
  EXPECT_EQ(Table().VarCount(), 3);
  EXPECT_EQ(Table().ObsCount, 5) << "words that are no 32-bit whole number add nothing";
  // vdrop matches Y to y and skips the unknown name; the empty cadd adds nothing.
  test.Run("vdrop Y nosuch\ncadd\ncadd +2\ncadd -1");
  EXPECT_EQ(Table().VarNames, (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(test.window.variable_list, (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(Table().ObsCount, 7);
  EXPECT_TRUE(std::isnan(Table().Data[1][0]));
  EXPECT_EQ(Txlist(Table().Data[1].begin() + 1, Table().Data[1].end()), (Txlist{-1, -2, -3, -4, 0, 0}));
  // Removing more than exist stops at zero observations and keeps the variables.
  test.Run("cadd -100");
  EXPECT_EQ(Table().ObsCount, 0);
  EXPECT_TRUE(Table().Data[0].empty());
  EXPECT_EQ(test.session.Result.LastError, 0);
  EXPECT_EQ(test.Output(), "") << "vdrop and cadd write nothing";
}

}  // namespace
