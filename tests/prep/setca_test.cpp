/*
 * Tests setca, which appends num copies of every observation and numbers them in the set id
 * variable, 0 for the existing observations and 1 to num for the copies, creating that variable or
 * overwriting one that exists. Failures, including stacks too large for an int count or for
 * memory, leave the table as it was.
 */
#include "prep/setca.h"

#include <gtest/gtest.h>

#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

TEST(Setca, StacksNumberedCopies) {
  struct Case {
    std::string statement;
    Txlist c, v, set;
  };
  // Each copy repeats all columns, missing values included; with num 2 the three observations
  // become nine in three blocks.
  const Case cases[] = {
      {"setca c 0 2 set",
       {1, 2, NaN, 1, 2, NaN, 1, 2, NaN},
       {5, NaN, 7, 5, NaN, 7, 5, NaN, 7},
       {0, 0, 0, 1, 1, 1, 2, 2, 2}},
      {"setca c 1,5 1 set", {1, 2, NaN, 1, 2, NaN}, {5, NaN, 7, 5, NaN, 7}, {0, 0, 0, 1, 1, 1}},
      // num 0 or below appends nothing but still creates the set id.
      {"setca c 0 0 set", {1, 2, NaN}, {5, NaN, 7}, {0, 0, 0}},
      {"setca c 0 -3 set", {1, 2, NaN}, {5, NaN, 7}, {0, 0, 0}},
      // An existing set id is overwritten in the original observations too.
      {"setca c 0 1 v", {1, 2, NaN, 1, 2, NaN}, {0, 0, 0, 1, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    TestSession test;
    // A fresh session per case, since setca grows the table.
    SetTable(test.session, {{"c", {1, 2, NaN}}, {"v", {5, NaN, 7}}});
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, 0) << c.statement;
    EXPECT_EQ(test.session.Table.ObsCount, static_cast<int>(c.c.size())) << c.statement;
    EXPECT_TRUE(SameValues(Column(test.session, "c"), c.c)) << c.statement;
    EXPECT_TRUE(SameValues(Column(test.session, "v"), c.v)) << c.statement << ": " << Show(Column(test.session, "v"));
    if (!c.set.empty()) {
      EXPECT_TRUE(SameValues(Column(test.session, "set"), c.set)) << c.statement;
    }
    EXPECT_EQ(test.Output(), "") << c.statement;
  }
}

TEST(Setca, Errors) {
  // Each failing statement is checked for its code and text, then the lambda checks that the table
  // is unchanged.
  ExpectErrors({{"c", {1, 2, NaN}}},
               {
                   {"setca c 0 2", 1, "[SETCA] convar con num sidvar"},
                   {"setca nosuch 0 2 set", 2, "[SETCA] convar does not exist!"},
                   {"setca c 0 x set", 3, "[SETCA] Invalid num!"},
                   {"setca c 0 1,5 set", 3, "[SETCA] Invalid num!"},
                   // A stack whose observations an int cannot count is refused before anything is written.
                   {"setca c 0 2000000000 set", 3, "[SETCA] Invalid num!"},
               },
               [](const Session& s) {
                 EXPECT_EQ(s.Table.VarCount(), 1);
                 EXPECT_EQ(s.Table.ObsCount, 3);
               });
}

TEST(Setca, RefusesAStackBeyondTheMemory) {
  TestSession test;
  Columns columns;
  for (int v = 0; v < 10; ++v) columns.push_back({"c" + std::to_string(v), Txlist(1000, 1.0)});
  // Ten variables of 1,000 observations; the set id would make eleven.
  SetTable(test.session, columns);
  // 2,000,000 copies of 1,000 observations in 11 variables would need 176 GB.
  test.Run("setca c0 0 2000000 set");
  // 2,000,001 times 1,000 observations still fits an int, so this refusal comes from the memory
  // check, code 5, not code 3.
  EXPECT_EQ(test.session.Result.LastError, 5);
  EXPECT_EQ(test.session.Result.LastErrorText, "[SETCA] not enough memory for num copies!");
  EXPECT_EQ(test.session.Table.ObsCount, 1000);
  EXPECT_EQ(test.session.Table.VarCount(), 10) << "refused before the set id is created";
}

}  // namespace
