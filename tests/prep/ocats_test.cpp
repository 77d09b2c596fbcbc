/*
 * Tests ocats, which turns a variable into ordinal codes in x.ocat, normal scores in x.ord and one
 * 0/1 dummy x.ocat=k per code, and writes a code table. Each row of the table gives a code's
 * lowest and highest value and its frequency. With at most 0.05 times the observation count of
 * distinct values, each value becomes its own code in sorted order and x.ord stays missing. With
 * more, weighted mid-rank shares are mapped to normal scores and cut into at most five codes. A
 * thinly populated category writes a warning and suppresses the dummies.
 */
#include "prep/ocats.h"

#include <gtest/gtest.h>

#include <set>

#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

// `count` copies of each value in turn.
Txlist Repeated(const std::vector<std::pair<double, int>>& groups) {
  Txlist x;
  // Inserts `count` copies of `value` at the end, keeping the groups in the order given.
  for (const auto& [value, count] : groups) x.insert(x.end(), static_cast<std::size_t>(count), value);
  return x;
}

std::string TableRow(const std::string& code, const std::string& low, const std::string& high,
                     const std::string& freq) {
  return "<tr><td>" + code + "</td><td>" + low + "</td><td>" + high + "</td><td>" + freq + "</td></tr>";
}

const std::string kTableHead =
    "Code table<table><tr><td><b>[x.ocat] </b></td><td> <b>[low] </b></td><td> <b>[high] </b></td><td> <b>[freq] "
    "</b></td></tr>";

TEST(Ocats, FewValuesKeepTheirOrderAsCodes) {
  // Five values held 20 times each among 100: 5 is not more than 0.05 * 100, so no normal scores.
  TestSession test;
  Txlist x = Repeated({{50, 20}, {10, 20}, {30, 20}, {40, 20}, {20, 20}});
  x.push_back(NaN);
  SetTable(test.session, {{"x", x}});
  test.Run("ocats x");
  EXPECT_EQ(test.session.Result.LastError, 0);
  std::string rows;
  for (int k = 0; k < 5; ++k)
    rows += TableRow(std::to_string(k), std::to_string(10 * (k + 1)), std::to_string(10 * (k + 1)), "20");
  EXPECT_EQ(Plain(test.Output()), kTableHead + rows + "</table><br>");

  const Txlist& ocat = Column(test.session, "x.ocat");
  // x[0] is 50, the largest value, and gets code 4, while x[20] is 10 and gets code 0: codes
  // follow sorted value, not first appearance.
  EXPECT_EQ(ocat[0], 4);
  EXPECT_EQ(ocat[20], 0);
  // Row 100 is the appended NaN, which gets no code.
  EXPECT_TRUE(std::isnan(ocat[100]));
  EXPECT_TRUE(SameValues(Column(test.session, "x.ord"), Txlist(101, NaN))) << "no scores on the few-valued path";
  const Txlist& dummy = Column(test.session, "x.ocat=4");
  EXPECT_EQ(dummy[0], 1);
  EXPECT_EQ(dummy[20], 0);
  EXPECT_TRUE(std::isnan(dummy[100])) << "missing where x is missing";
}

TEST(Ocats, ManyValuesAreCutIntoFiveNormalScoreCategories) {
  // Six values among 100 (6 > 5): mid-rank shares 0.05, 0.2, 0.41, 0.62, 0.82, 0.96 read from
  // the coarse quantile table give -1.75, -0.875, -0.25, 0.3125, 0.9375, 1.75, so the codes are
  // 0, 1, 2, 2, 3, 4.
  TestSession test;
  SetTable(test.session, {{"x", Repeated({{1, 9}, {2, 21}, {3, 21}, {4, 21}, {5, 19}, {6, 9}})}});
  test.Run("ocats x");
  // The values 3 and 4 get the scores -0.25 and 0.3125, fall into the same code 2, and are
  // reported together as 3 .. 4 with 21 + 21 = 42 observations.
  EXPECT_EQ(Plain(test.Output()), kTableHead + TableRow("0", "1", "1", "9") + TableRow("1", "2", "2", "21") +
                                      TableRow("2", "3", "4", "42") + TableRow("3", "5", "5", "19") +
                                      TableRow("4", "6", "6", "9") + "</table><br>");
  const Txlist& ord = Column(test.session, "x.ord");
  // The indices are where each value first occurs: 0, 9, 30, 51, 72 and 91. For example, value 2
  // has mid-rank 9 + (21 + 1) / 2 = 20, a share of 0.2.
  const std::pair<std::size_t, double> scores[] = {{0, -1.75},   {9, -0.875},  {30, -0.25},
                                                   {51, 0.3125}, {72, 0.9375}, {91, 1.75}};
  for (const auto& [i, score] : scores) EXPECT_EQ(ord[i], score) << i;
  // Row 60 holds the value 4, which shares code 2 with 3.
  EXPECT_EQ(Column(test.session, "x.ocat=2")[60], 1);
}

TEST(Ocats, ThirtyValuesAmongAThousandGiveAtMostFiveCodes) {
  Txlist x;
  // Thirty values, each about 33 times among 1000, lie well above the five-value limit, so the
  // normal-score path cuts them down.
  for (int i = 0; i < 1000; ++i) x.push_back(i % 30);
  TestSession test;
  SetTable(test.session, {{"x", x}});
  test.Run("ocats x");
  std::set<double> codes(Column(test.session, "x.ocat").begin(), Column(test.session, "x.ocat").end());
  EXPECT_LE(codes.size(), 5u);
  EXPECT_EQ(*codes.begin(), 0);
  // With the largest code equal to the count minus one and the smallest 0, no code number is
  // skipped.
  EXPECT_EQ(*codes.rbegin(), static_cast<double>(codes.size() - 1)) << "consecutive codes";
  EXPECT_NE(FindVariable(test.session, "x.ocat=0"), -1);
}

TEST(Ocats, AThinCategoryWritesTheWarningAndNoDummies) {
  const std::tuple<const char*, Txlist> cases[] = {
      {"four observations", Repeated({{1, 4}, {2, 48}, {3, 48}})},
      // 6 observations are fewer than 5 % of 200.
      {"below five per cent", Repeated({{1, 6}, {2, 97}, {3, 97}})},
  };
  for (const auto& [name, x] : cases) {
    TestSession test;
    SetTable(test.session, {{"x", x}});
    test.Run("ocats x");
    EXPECT_EQ(test.session.Result.LastError, 0) << name;
    EXPECT_EQ(test.Output(), "A category of the output variable is insufficiently populated!<br>") << name;
    EXPECT_EQ(Column(test.session, "x.ocat")[0], 0) << name << ": the categories are written all the same";
    // No dummy columns are created when the warning is written.
    EXPECT_EQ(FindVariable(test.session, "x.ocat=0"), -1) << name;
  }
}

TEST(Ocats, WeightsShiftTheMidRanks) {
  // Weights 1 .. : value 1 carries 9 of 100 weight units, so its share is (9 + 1) / 2 / 100;
  // unweighted it would be one observation of 6 and the table thin.
  Txlist x = Repeated({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
  const Txlist w = {9, 21, 21, 21, 19, 9};
  TestSession test;
  SetTable(test.session, {{"x", x}, {"w", w}});
  WeightBy(test.session, "w");
  test.Run("ocats x");
  // The weights reproduce the counts of the 100-observation case, so the scores and codes match it
  // row by row.
  EXPECT_TRUE(SameValues(Column(test.session, "x.ord"), {-1.75, -0.875, -0.25, 0.3125, 0.9375, 1.75}));
  EXPECT_TRUE(SameValues(Column(test.session, "x.ocat"), {0, 1, 2, 2, 3, 4}));
  EXPECT_EQ(test.Output(), "A category of the output variable is insufficiently populated!<br>")
      << "the population check counts observations, not weights";
}

TEST(Ocats, Errors) {
  ExpectErrors({{"x", {1}}},
               {
                   {"ocats", 1, "[OCATS] ocats [variable]"},
                   {"ocats nosuch", 2, "[OCATS] invalid variable assignment!"},
               },
               [](const Session& s) { EXPECT_EQ(s.Table.VarCount(), 1); });
}

}  // namespace
