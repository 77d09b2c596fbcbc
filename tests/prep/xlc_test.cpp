#include "prep/xlc.h"

#include <gtest/gtest.h>

#include <random>

#include "model/order_statistics.h"
#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

TEST(Xlc, DensityClasses) {
  const Txlist two_groups = {0, 0, 0, 10, 10, 10};
  RunTableCases({
      // The radius is the 0.2-quantile of the 15 pairwise distances: 6 are 0, so r = 0 and each
      // group is a class of its own.
      {"two clear groups with /Q:0,2",
       {{"a", two_groups}},
       nullptr,
       "xlc k a /Q:0,2",
       {{"k", {1, 1, 1, 2, 2, 2}}, {"k.1", {1, 1, 1, 0, 0, 0}}, {"k.2", {0, 0, 0, 1, 1, 1}}}},
      {"the option in lower case, before the inputs",
       {{"a", two_groups}},
       nullptr,
       "xlc k /q:0,2 a",
       {{"k", {1, 1, 1, 2, 2, 2}}, {"k.2", {0, 0, 0, 1, 1, 1}}}},
      // With q = 0.5 the radius is the distance between the groups: one class.
      {"the median radius",
       {{"a", two_groups}},
       nullptr,
       "xlc k a",
       {{"k", {1, 1, 1, 1, 1, 1}}, {"k.1", {1, 1, 1, 1, 1, 1}}, {"k.2", {}}}},
      {"a point is no decimal mark under the comma",
       {{"a", two_groups}},
       nullptr,
       "xlc k a /Q:0.2",
       {{"k", {1, 1, 1, 1, 1, 1}}, {"k.2", {}}}},
      {"unknown inputs are skipped",
       {{"a", two_groups}},
       nullptr,
       "xlc k nosuch a /Q:0,2",
       {{"k", {1, 1, 1, 2, 2, 2}}}},
      // Incomplete cases stay out and are missing in every output.
      {"missing input values",
       {{"a", {0, 0, NaN, 0, 10, 10, 10, 10}}, {"b", {1, 1, 1, 1, 1, 1, 1, NaN}}},
       nullptr,
       "xlc k a b /Q:0,2",
       {{"k", {1, 1, NaN, 1, 2, 2, 2, NaN}},
        {"k.1", {1, 1, NaN, 1, 0, 0, 0, NaN}},
        {"k.2", {0, 0, NaN, 0, 1, 1, 1, NaN}}}},
      // Centres are sought only while more than two cases are unassigned.
      {"two cases left over",
       {{"a", {0, 0, 0, 10, 10}}},
       nullptr,
       "xlc k a /Q:0,2",
       {{"k", {1, 1, 1, 0, 0}}, {"k.1", {1, 1, 1, 0, 0}}, {"k.2", {}}}},
      // Class 2 holds 3 of 303 weight units, below 5 %: no dummy, and its cases keep 0. A missing
      // weight excludes the case.
      {"a light class",
       {{"a", {0, 0, 0, 10, 10, 10, 10}}, {"w", {100, 100, 100, 1, 1, 1, NaN}}},
       "w",
       "xlc k a /Q:0,2",
       {{"k", {1, 1, 1, 0, 0, 0, NaN}}, {"k.1", {1, 1, 1, 0, 0, 0, NaN}}, {"k.2", {}}}},
      // Three groups on the line; the middle one is densest and becomes class 1.
      {"three groups",
       {{"a", {0, 0, 0, 0, 5, 5, 5, 5, 5, 20, 20, 20, 20}}},
       nullptr,
       "xlc c a /Q:0",
       {{"c", {2, 2, 2, 2, 1, 1, 1, 1, 1, 3, 3, 3, 3}}}},
  });
}

TEST(Xlc, AnInputWithoutSpreadDoesNotSeparateCases) {
  TestSession test;
  SetTable(test.session, {{"a", {0, 0, 0, 10, 10, 10}}, {"flat", {3, 3, 3, 3, 3, 3}}});
  test.Run("xlc k a flat /Q:0,2");
  EXPECT_TRUE(SameValues(Column(test.session, "k"), {1, 1, 1, 2, 2, 2})) << Show(Column(test.session, "k"));
}

TEST(Xlc, Errors) {
  ExpectErrors({{"gone", {NaN, NaN, NaN}}},
               {
                   {"xlc k", 1, "[XLC] xlc output_variable_stub input_variable_list /Q:"},
                   {"xlc k nosuch /Q:0,2", 2, "[XLC] invalid input_variable_list"},
                   {"xlc k gone", 3, "[XLC] I could not find sufficient density!"},
               },
               [](const Session& s) { EXPECT_EQ(s.Table.VarCount(), 1) << "nothing is written"; });
}

TEST(Xlc, RefusesMoreCasesThanTheMemoryHolds) {
  // 300,000 cases would need a list of 45 billion distances (360 GB).
  Txlist a(300000);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<double>(i % 7);
  TestSession test;
  SetTable(test.session, {{"a", a}});
  test.Run("xlc k a");
  EXPECT_EQ(test.session.Result.LastError, 4);
  EXPECT_EQ(test.session.Result.LastErrorText, "[XLC] too many complete cases (300000) for the available memory!");
  EXPECT_EQ(FindVariable(test.session, "k"), -1);
}

TEST(Xlc, SelectionGivesTheQuantileOfTheWholeList) {
  std::mt19937 generator(7);
  for (const std::size_t n : {1u, 2u, 5u, 10u, 15u, 100u, 101u}) {
    Txlist values(n);
    // Few distinct values, so ties are common.
    for (double& v : values) v = static_cast<double>(generator() % 6);
    for (const double p : {0.0, 0.1, 0.2, 0.25, 0.5, 0.7, 0.99, 1.0, -0.1, 1.1}) {
      Txlist work = values;
      const double expected = Quantile(values, p, false);
      const double selected = SelectQuantile(work, p);
      EXPECT_TRUE(SameValues({selected}, {expected})) << "n = " << n << ", p = " << p;
    }
  }
  Txlist empty;
  EXPECT_TRUE(std::isnan(SelectQuantile(empty, 0.5)));
}

}  // namespace
