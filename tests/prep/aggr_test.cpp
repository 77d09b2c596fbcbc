#include "prep/aggr.h"

#include <gtest/gtest.h>

#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

TEST(Aggr, MeansAndSums) {
  RunTableCases({
      {"one mean per group, appended in order of first occurrence",
       {{"id", {2, 1, 2}}, {"v", {10, 20, 30}}},
       nullptr,
       "aggr id /MEAN: v",
       {{"id", {2, 1, 2, 2, 1}},
        {"v", {10, 20, 30, 0, 0}},
        {"~id.M:v", {NaN, NaN, NaN, 20, 20}},
        {"~aggr.id", {0, 0, 0, 1, 1}}}},
      // Weights 3 and 1 in group 1: (10*3 + 20) / 4. The sums ignore the weights and skip the
      // missing w; the observation without an identifier belongs to no group.
      {"weighted means, plain sums, several lists",
       {{"id", {1, 1, 2, NaN}}, {"v", {10, 20, 30, 40}}, {"w", {1, NaN, 5, 6}}, {"wt", {3, 1, 1, 1}}},
       "wt",
       "aggr id /MEAN:v /SUM: w v",
       {{"~id.M:v", {NaN, NaN, NaN, NaN, 12.5, 30}},
        {"~id.SUM:w", {NaN, NaN, NaN, NaN, 1, 5}},
        {"~id.SUM:v", {NaN, NaN, NaN, NaN, 30, 30}},
        {"wt", {3, 1, 1, 1, 0, 0}}}},
      {"the unweighted mean and a group without values",
       {{"id", {1, 1, 2}}, {"v", {10, 20, NaN}}},
       nullptr,
       "aggr id /mean: v /sum: v",
       {{"~id.M:v", {NaN, NaN, NaN, 15, NaN}}, {"~id.SUM:v", {NaN, NaN, NaN, 30, 0}}}},
      // Words before an option and unknown names are skipped silently.
      {"words outside a list",
       {{"id", {1, 1}}, {"v", {3, 4}}},
       nullptr,
       "aggr id v /SUM: nosuch v",
       {{"id", {1, 1, 1}}, {"~id.SUM:v", {NaN, NaN, 7}}, {"~aggr.id", {0, 0, 1}}}},
      // A second run counts the observations appended by the first as members of their groups and
      // keeps the indicator's earlier values.
      {"a second run",
       {{"id", {1, 1}}, {"v", {2, 4}}, {"~aggr.id", {0, 0}}},
       nullptr,
       "aggr id /SUM: v\naggr id /SUM: v",
       {{"id", {1, 1, 1, 1}}, {"~id.SUM:v", {NaN, NaN, NaN, 6}}, {"~aggr.id", {0, 0, 1, 1}}}},
  });
}

TEST(Aggr, LatestCompleteObservation) {
  // Group 1: v is missing at t = 3, so t = 2 is the latest complete one. Group 2: a missing time
  // never wins. Group 3: no complete observation. Group 4: equal times, the first one wins.
  const Columns table = {{"id", {1, 1, 1, 2, 2, 3, 4, 4}},
                         {"t", {1, 3, 2, 5, NaN, 9, 7, 7}},
                         {"v", {10, NaN, 30, 40, 50, NaN, 60, 70}},
                         {"u", {1, 2, 3, 4, 5, 6, 7, 8}}};
  const std::vector<ColumnExpect> expected = {
      {"~id.CLATEST:v", {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, 30, 40, NaN, 60}},
      {"~id.CLATEST:u", {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, 3, 4, NaN, 7}},
      {"t", {1, 3, 2, 5, NaN, 9, 7, 7, 2, 5, NaN, 7}},
  };
  std::vector<TableCase> cases;
  for (const char* statement : {"aggr id /CLATEST(t): v u", "aggr id /CLATEST(t):v u", "aggr id /clatest (t): v u",
                                "aggr id /CLATEST ( t ): v u", "aggr id /CLATEST(t): v /CLATEST(t): u"})
    cases.push_back({statement, table, nullptr, statement, expected});
  RunTableCases(cases);
}

TEST(Aggr, Errors) {
  ExpectErrors({{"id", {1, 2}}, {"v", {3, 4}}, {"t", {1, 1}}},
               {
                   {"aggr id", 1, "[AGGR] aggr id_variable /MEAN: variable_list /SUM: variable_list"},
                   {"aggr nosuch /MEAN: v", 2, "[AGGR] id variable does not exist"},
                   {"aggr id /CLATEST(nosuch): v", 3, "[AGGR] usage is: /CLATEST(time_id_variable): variable_list"},
                   {"aggr id /MEAN: v /CLATEST(t):", 3, "[AGGR] usage is: /CLATEST(time_id_variable): variable_list"},
               },
               [](const Session& s) {
                 EXPECT_EQ(s.Table.ObsCount, 2) << "nothing is appended";
                 EXPECT_EQ(FindVariable(s, "~aggr.id"), -1);
               });

  // Code 3 keeps the output variables created before the faulty option.
  TestSession test;
  SetTable(test.session, {{"id", {1, 2}}, {"v", {3, 4}}});
  test.Run("aggr id /MEAN: v /CLATEST(nosuch): v");
  EXPECT_EQ(test.session.Result.LastError, 3);
  EXPECT_TRUE(SameValues(Column(test.session, "~id.M:v"), {NaN, NaN}));
}

}  // namespace
