/*
 * Tests the model command and the clipboard import. They check which rows become complete cases:
 * rows with a missing or infinite value are dropped, and rows with a missing weight only while
 * weighting is on. They also check what ModelState holds afterwards and the HTML written to the
 * output. Each test fills a fresh TestSession's table (via SetTable) or its clipboard, runs a
 * script or ModelFromClipboard, and then reads session.Model and the output.
 */
#include "model/model_command.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_fixtures.h"
#include "test_session.h"

namespace {

using model_fixtures::SetTable;
// A NaN in a table column stands for a missing value.
const double NaN = std::nan("");

TEST(ModelCommandTest, CopiesCompleteCasesInTableOrder) {
  TestSession test;
  // 10 rows, 3 with a missing predictor.
  SetTable(test.session, {"y", "x1", "x2"},
           {{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}, {1, NaN, 3, 4, 5, 6, NaN, 8, 9, 10}, {0, 1, 0, 1, NaN, 1, 0, 1, 0, 1}});
  test.Run("model y x1 x2");
  const ModelState& model = test.session.Model;
  EXPECT_EQ(model.ModelObsCount, 7);
  EXPECT_EQ(model.ModelVarCount, 3);
  // The mask has one entry per table row. Rows 1 and 6 (NaN in x1) and row 4 (NaN in x2) are
  // false, which leaves 7 of 10 cases.
  EXPECT_EQ(model.ModelCaseMask, (std::vector<bool>{1, 0, 1, 1, 0, 1, 0, 1, 1, 1}));
  EXPECT_EQ(model.ModelData[1], (Txlist{1, 3, 4, 6, 8, 9, 10}));
  EXPECT_EQ(model.ModelWeights, Txlist(7, 1.0));
  // y takes the values 1, 2 and 3. y = 1 sits in rows 0, 3, 6 and 9, and row 6 is dropped, so with
  // unit weights its count is 3.
  ASSERT_EQ(model.ModelYCategories.size(), 3u);
  EXPECT_EQ(model.ModelYCategories[0].Value, 1);
  EXPECT_EQ(model.ModelYCategories[0].Count, 3);
  EXPECT_EQ(model.ModelYCodes.size(), 7u);
  EXPECT_EQ(test.Output(),
            "<table><tr><td style=\"color: lime;\">variables: </td><td style=\"color: lime;\">3</td></tr><tr><td "
            "style=\"color: lime;\">observations: </td><td style=\"color: lime;\">7</td></tr></table><br>Y: y<br>X: x1 "
            "x2<br><br>");
}

TEST(ModelCommandTest, MessagesAndEdgeCases) {
  struct Case {
    const char* script;
    const char* expected_tail;  // end of the output
    int var_count;
  };
  // An unknown predictor name gets a message and is skipped, so three variables remain. An unknown
  // Y, or no names at all, leaves the count at 0.
  const Case cases[] = {
      {"model y", "Y: y<br>X:<br><br>", 1},
      {"model y x1 nosuch x2", "<font color=\"red\">[MODEL] variable \"nosuch\" does not exist!</font><br><table>", 3},
      {"model nosuch x1", "<font color=\"red\">[MODEL] variable \"nosuch\" does not exist!</font><br>", 0},
      {"model c x1", "X: x1<br><br>Bad variance!<br>", 2},
      {"model", "<font color=\"red\">[MODEL] empty data!</font><br>", 0},
  };
  for (const Case& c : cases) {
    TestSession test;
    // Column c is constant, which is what yields "Bad variance!" for "model c x1".
    SetTable(test.session, {"y", "x1", "x2", "c"}, {{1, 2, 3}, {1, 2, 3}, {3, 1, 2}, {5, 5, 5}});
    test.Run(c.script);
    const std::string out = test.Output();
    const std::string tail = c.expected_tail;
    // For this script the error comes before the summary table, so the output's start is compared;
    // for the others it is the end.
    if (std::string(c.script) == "model y x1 nosuch x2")
      EXPECT_EQ(out.substr(0, tail.size()), tail) << c.script;
    else
      EXPECT_TRUE(out.ends_with(tail)) << c.script << "\n" << out;
    EXPECT_EQ(test.session.Model.ModelVarCount, c.var_count) << c.script;
  }
}

TEST(ModelCommandTest, NoCompleteCaseAndEmptyTable) {
  TestSession test;
  // Each row has one NaN, so the table has rows but no complete case. Its message differs from the
  // one for a table with no rows below.
  SetTable(test.session, {"y", "x"}, {{1, NaN}, {NaN, 2}});
  test.Run("model y x");
  EXPECT_TRUE(test.Output().ends_with("X: x<br><br>empty data!<br>"));
  EXPECT_EQ(test.session.Model.ModelObsCount, 0);

  TestSession empty;
  SetTable(empty.session, {"y"}, {Txlist{}});
  empty.Run("model y");
  EXPECT_EQ(empty.Output(), "<font color=\"red\">[MODEL] empty data!</font><br>");
}

TEST(ModelCommandTest, MissingWeightDropsACaseOnlyWhileWeighting) {
  TestSession test;
  // Only row 1 has a missing weight. Without weighting it stays in, giving 4 cases.
  SetTable(test.session, {"y", "x", "w"}, {{1, 2, 1, 2}, {1, 2, 3, 4}, {2, NaN, 1, 3}});
  test.Run("model y x");
  EXPECT_EQ(test.session.Model.ModelObsCount, 4);
  EXPECT_FALSE(test.session.Model.ModelWeighted);
  // This turns weighting on with w, the third column added by SetTable, so row 1 is now dropped.
  test.session.Weighting = WeightingState{true, 2, "w"};
  test.Run("model y x");
  const ModelState& model = test.session.Model;
  EXPECT_EQ(model.ModelObsCount, 3);
  EXPECT_TRUE(model.ModelWeighted);
  EXPECT_EQ(model.ModelWeights, (Txlist{2, 1, 3}));
  ASSERT_EQ(model.ModelYCategories.size(), 2u);
  EXPECT_EQ(model.ModelYCategories[0].Count, 3);  // y = 1: weights 2 + 1
  // For y = 2, rows 1 and 3 qualify, but row 1 is out, so the count is row 3's weight, 3.
  EXPECT_EQ(model.ModelYCategories[1].Count, 3);
}

TEST(ModelCommandTest, InfiniteValuesAreLeftOutAsMissingOnesAndSaid) {
  // One infinite predictor value among 300 made every estimate missing without a word.
  TestSession test;
  TVal columns = model_fixtures::OrdinalData(300, 2, 3);
  columns[1][10] = INFINITY;
  columns[2][20] = -INFINITY;
  columns[1][30] = INFINITY;
  columns[2][30] = NaN;  // missing anyway: not counted as left out for the infinity
  SetTable(test.session, model_fixtures::OrdinalNames(2), columns);
  test.session.SkipBootstrap = true;  // with $bbc off: one pass suffices to see the estimates
  test.Run("$bbc 0\nmodel y x1 x2\nestimate");
  // 300 minus rows 10 and 20 (infinite) and row 30 (NaN) gives 297. The note therefore counts only
  // 2 cases.
  EXPECT_EQ(test.session.Model.ModelObsCount, 297);
  EXPECT_FALSE(test.session.Model.ModelCaseMask[10]);
  EXPECT_NE(test.Output().find("X: x1 x2<br><br><font color=\"yellow\">Note: 2 cases with an infinite value were "
                               "left out of the model, as cases with a missing value are.</font><br>"),
            std::string::npos)
      << test.Output().substr(0, 600);
  const Txlist& estimates = test.session.Results.LastEstimates;
  ASSERT_EQ(estimates.size(), 4u);  // x1, x2 and two cut points
  for (double estimate : estimates) EXPECT_TRUE(std::isfinite(estimate));

  TestSession clipboard;
  // The first data row has +Inf, leaving 3 of 4 lines.
  clipboard.window.clipboard = "y;x\n1;+Inf\n2;1\n3;2\n1;3\n";
  ModelFromClipboard(clipboard.session);
  EXPECT_EQ(clipboard.session.Model.ModelObsCount, 3);
  EXPECT_NE(clipboard.Output().find("Note: 1 case with an infinite value was left out of the model, as a case with a "
                                    "missing value is."),
            std::string::npos);
}

TEST(ModelCommandTest, ClipboardReadsBothDecimalMarksAndDropsIncompleteLines) {
  TestSession test;
  test.session.settings.DecimalSeparator = '.';
  // "2,5" uses a comma and "2;3.5" uses a point, and both are read. The lines "3;a" and "4" lack a
  // number for x and are dropped, leaving y = 1, 2. That is why the dependent-variable message
  // follows.
  test.window.clipboard = "y;x\r\n1;2,5\r\n2;3.5\r\n3;a\r\n4\r\n";
  ModelFromClipboard(test.session);
  const ModelState& model = test.session.Model;
  EXPECT_EQ(test.session.settings.DecimalSeparator, ',');
  EXPECT_EQ(model.ModelVarNames, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(model.ModelObsCount, 2);
  EXPECT_EQ(model.ModelData[1], (Txlist{2.5, 3.5}));
  EXPECT_FALSE(model.ModelFromTable);
  EXPECT_TRUE(test.Output().ends_with(
      "X: x<br><br>The dependent variable has fewer than three values. Therefore, it is not possible to work with "
      "it.<br>"));
}

TEST(ModelCommandTest, ClipboardReadsASpreadsheetsTabsUnlessTheHeaderHasASemicolon) {
  TestSession test;
  // The header has no semicolon, so tabs separate the fields, and both decimal marks are read.
  test.window.clipboard = "y\tx\r\n1\t2,5\r\n2\t3.5\r\n3\t4\r\n";
  ModelFromClipboard(test.session);
  const ModelState& model = test.session.Model;
  EXPECT_EQ(test.session.Result.LastError, 0);
  EXPECT_EQ(model.ModelVarNames, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(model.ModelData, (TVal{{1, 2, 3}, {2.5, 3.5, 4}}));

  // With a ";" in the header the tab belongs to a name, as before.
  test.window.clipboard = "y;x\tz\n1;2\n2;3\n3;4\n";
  ModelFromClipboard(test.session);
  EXPECT_EQ(model.ModelVarNames, (std::vector<std::string>{"y", "x\tz"}));
  EXPECT_EQ(model.ModelObsCount, 3);
}

TEST(ModelCommandTest, UnreadableClipboardLeavesTheModelAndSaysWhy) {
  const char* const kNoCompleteLine =
      "[MODEL] empty data! No line below the clipboard's header has a number for each name in it.";
  const struct {
    const char* clipboard;
    const char* error;
  } cases[] = {
      {"", "[MODEL] empty data! The clipboard holds no text."},
      {"y;x\r\n1;a\r\n2\r\n", kNoCompleteLine},
      {"y x\n1 2\n", kNoCompleteLine},  // blanks separate nothing
  };
  for (const auto& c : cases) {
    TestSession test;
    // A valid model is loaded first, so that a failed read can be seen to leave it unchanged.
    test.window.clipboard = "a;b\n1;2\n2;3\n3;4\n";
    ModelFromClipboard(test.session);
    const ModelState before = test.session.Model;
    test.window.clipboard = c.clipboard;
    // The result is cleared so that LastErrorText holds only what the second read reports.
    test.session.Result.Clear();
    ModelFromClipboard(test.session);
    EXPECT_EQ(test.session.Result.LastErrorText, c.error) << c.clipboard;
    EXPECT_EQ(test.session.Model.ModelVarNames, before.ModelVarNames) << c.clipboard;
    EXPECT_EQ(test.session.Model.ModelData, before.ModelData) << c.clipboard;
  }
}

}  // namespace
