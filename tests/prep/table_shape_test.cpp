/*
 * Tests DropVariables and AddObservations called directly, and the memory refusal of cadd.
 * MakeTable puts names and columns straight into the session, takes the observation count from the
 * first column and refreshes the window's variable list.
 */
#include "prep/table_shape.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>

#include "test_session.h"
#include "workspace/registry.h"

namespace {

void MakeTable(TestSession& test, const std::vector<std::string>& names, const TVal& data) {
  test.session.Table.VarNames = names;
  test.session.Table.Data = data;
  test.session.Table.ObsCount = data.empty() ? 0 : static_cast<int>(data[0].size());
  RefreshVariableList(test.session);
}

TEST(DropVariables, MatchesTrimmedAnyCaseFirstOfEqualNamesAndRefillsTheList) {
  TestSession test;
  MakeTable(test, {"A", "b", "d", "b"}, {{1}, {2}, {3}, {4}});
  // a matches A regardless of case, the name B with spaces around it is trimmed and removes only
  // the first b, and the unknown c is ignored.
  DropVariables(test.session, {"a", " B ", "c"});
  EXPECT_EQ(test.session.Table.VarNames, (std::vector<std::string>{"d", "b"}));
  EXPECT_EQ(test.session.Table.Data, (TVal{{3}, {4}}));
  EXPECT_EQ(test.session.Table.ObsCount, 1);
  EXPECT_EQ(test.window.variable_list, (std::vector<std::string>{"d", "b"}));

  DropVariables(test.session, {"nosuch"});
  EXPECT_EQ(test.session.Table.VarNames, (std::vector<std::string>{"d", "b"}));
}

TEST(AddObservations, AppendsZerosRemovesFromTheEndAndNeverGoesBelowZero) {
  TestSession test;
  MakeTable(test, {"x", "y"}, {{1, 2, 3}, {4, kMissing, 6}});
  Session& s = test.session;

  AddObservations(s, 2);
  EXPECT_EQ(s.Table.ObsCount, 5);
  EXPECT_EQ(s.Table.Data[0], (Txlist{1, 2, 3, 0, 0}));
  EXPECT_EQ(s.Table.Data[1][4], 0.0) << "appended observations hold 0, not missing";
  EXPECT_TRUE(std::isnan(s.Table.Data[1][1]));

  // Negative counts remove from the end: 5 - 3 leaves 2.
  AddObservations(s, -3);
  EXPECT_EQ(s.Table.ObsCount, 2);
  EXPECT_EQ(s.Table.Data[0], (Txlist{1, 2}));

  AddObservations(s, -1000);
  EXPECT_EQ(s.Table.ObsCount, 0);
  EXPECT_EQ(s.Table.VarCount(), 2) << "the variables stay, empty";
  for (const auto& column : s.Table.Data) EXPECT_TRUE(column.empty());

  // The most negative int also stops at zero.
  AddObservations(s, INT32_MIN);
  EXPECT_EQ(s.Table.ObsCount, 0);
  AddObservations(s, 1);
  EXPECT_EQ(s.Table.Data, (TVal{{0}, {0}}));
  // Beyond the 32-bit count or the machine's memory: refused as a whole, the table unchanged.
  EXPECT_THROW(AddObservations(s, INT32_MAX), std::length_error);
  EXPECT_EQ(s.Table.Data, (TVal{{0}, {0}}));
}

TEST(AddObservations, RefusesMoreThanTheMachineHoldsThroughTheCommand) {
  TestSession test;
  const double memory = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGE_SIZE));
  // Enough columns that 2e9 doubles of 8 bytes each exceed physical memory: with 16e9 bytes, 16e9
  // / 16e9 + 1 = 2 columns need 32e9 bytes.
  const auto columns = static_cast<std::size_t>(memory / (8.0 * 2e9)) + 1;
  MakeTable(test, std::vector<std::string>(columns, "v"), TVal(columns, Txlist{5}));
  // 2,000,000,000 plus the one observation still fits an int, so it is the memory check that
  // refuses, code 1.
  test.Run("cadd 2000000000");
  EXPECT_EQ(test.session.Result.LastError, 1);
  EXPECT_EQ(test.session.Result.LastErrorText, "[CADD] not enough memory for this command!");
  EXPECT_EQ(test.session.Table.ObsCount, 1);
  for (const auto& column : test.session.Table.Data) EXPECT_EQ(column, Txlist{5});
}

}  // namespace
