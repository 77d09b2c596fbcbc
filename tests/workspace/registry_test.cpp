/*
 * Checks name sanitizing and a session's variable and statistic registry. Lookup compares
 * case-insensitively and trims only the key. Adding appends a column of zeros as long as the table
 * and a variable-list item. Get-or-create finds the sanitized name again and can fill it with
 * missing values. Statistics are sized by the replication count and stay out of the variable list.
 */
#include "workspace/registry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_session.h"

namespace {

TEST(SanitizeName, AppliesTheReplacementsThenKeepsPrintableAscii) {
  const std::pair<std::string, std::string> cases[] = {
      {"a b-c*(d)/e+f", "a_b__c[d]\\e&f"},
      {"income (EUR)", "income_[EUR]"},
      {"a-b", "a__b"},
      {"Gr\xC3\xB6\xC3\x9F"
       "e",
       "Gre"},
      {"\xC3\xB6\xC3\xA4", ""},
      {"tab\there", "tabhere"},
      {"x*y", "xy"},
      {"plain", "plain"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(SanitizeName(name), expected) << name;
}

TEST(Registry, FindsCaseInsensitiveTrimmedNamesFirstMatchFirst) {
  TestSession test;
  Session& s = test.session;
  AddVariable(s, "age");
  AddVariable(s, " age2");
  AddVariable(s, "AGE");
  // " Age " is trimmed and compared without case, and index 0 is found before "AGE" at index 2.
  EXPECT_EQ(FindVariable(s, " Age "), 0);
  EXPECT_EQ(FindVariable(s, "age2"), -1) << "stored names are not trimmed";
  EXPECT_EQ(FindVariable(s, " age2"), -1) << "the key is trimmed, the stored name is not";
  EXPECT_EQ(FindVariable(s, "missing"), -1);
}

TEST(Registry, AddVariableAppendsZeroColumnAndListItem) {
  TestSession test;
  Session& s = test.session;
  EXPECT_EQ(AddVariable(s, "empty"), 0);
  // With no observations the new column is empty.
  EXPECT_TRUE(s.Table.Data[0].empty());
  s.Table.ObsCount = 3;
  s.Table.Data[0].assign(3, 1.0);
  EXPECT_EQ(AddVariable(s, "x y"), 1);
  EXPECT_EQ(s.Table.VarNames[1], "x_y");
  EXPECT_EQ(s.Table.Data[1], (Txlist{0.0, 0.0, 0.0}));
  EXPECT_EQ(test.window.variable_list, (std::vector<std::string>{"empty", "x_y"}));
  // A name that sanitizes to nothing is still added, under the empty name.
  EXPECT_EQ(AddVariable(s, "\xC3\xB6"), 2);
  EXPECT_EQ(s.Table.VarNames[2], "");
}

TEST(Registry, GetOrCreateFindsTheSanitisedNameAgain) {
  TestSession test;
  Session& s = test.session;
  s.Table.ObsCount = 2;
  const int first = GetOrCreateVariable(s, "a-b", false);
  s.Table.Data[first] = {7, 7};
  const int second = GetOrCreateVariable(s, "a-b", false);
  EXPECT_EQ(first, second);
  EXPECT_EQ(s.Table.VarCount(), 1);
  EXPECT_EQ(s.Table.Data[second], (Txlist{7, 7})) << "no fill keeps the values";
  // "A-B" finds the same column, and true fills both of its values with missing.
  GetOrCreateVariable(s, "A-B", true);
  EXPECT_TRUE(std::isnan(s.Table.Data[first][0]) && std::isnan(s.Table.Data[first][1]));
}

TEST(Registry, StatisticsTwinsSizeTheirArraysByReplications) {
  TestSession test;
  Session& s = test.session;
  s.Stats.Replications = 4;
  EXPECT_EQ(AddStatistic(s, "mean x"), 0);
  EXPECT_EQ(s.Stats.StatNames[0], "mean_x");
  // The value array has one slot per replication, 4 here.
  EXPECT_EQ(s.Stats.StatValues[0].size(), 4u);
  EXPECT_EQ(s.Stats.StatEstimates.size(), 1u);
  EXPECT_EQ(GetOrCreateStatistic(s, "MEAN_X", true), 0);
  EXPECT_TRUE(std::isnan(s.Stats.StatValues[0][3]));
  EXPECT_TRUE(test.window.variable_list.empty());
}

TEST(CopyList, IsIndependent) {
  Txlist original{1, 2, 3};
  Txlist copy = CopyList(original);
  copy[0] = 9;
  EXPECT_EQ(original[0], 1);
  EXPECT_TRUE(CopyList({}).empty());
}

}  // namespace
