#include "model/prediction_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/model_command.h"
#include "model_fixtures.h"
#include "test_session.h"

namespace {

using model_fixtures::SetTable;
const double NaN = std::nan("");

// Quick estimates (two passes) on a small table: y in three categories rising with x.
void QuickRun(TestSession& test, const std::string& script) {
  test.session.settings.BbcOn = false;
  test.session.SkipBootstrap = true;
  test.Run(script);
}

TVal ThreeCategories(int n) {
  Txlist y, x, z;
  for (int i = 0; i < n; ++i) {
    const int c = i % 3;
    y.push_back(c + 1);
    x.push_back(c * 1.0 + ((i * 37) % 11) / 5.0);
    z.push_back((i * 13) % 7);
  }
  return {y, x, z};
}

TEST(PredictionFitTest, ResidualsAndPredictionsInsideAndOutsideTheModel) {
  TestSession test;
  TVal columns = ThreeCategories(90);
  columns[0][5] = NaN;  // outside the model, predictors complete
  columns[1][7] = NaN;  // outside the model, a predictor missing
  SetTable(test.session, {"y", "x", "z"}, columns);
  test.session.Table.VarNames.push_back("r");  // an existing variable is overwritten in all rows
  test.session.Table.Data.push_back(Txlist(90, 42.0));
  QuickRun(test, "model y x z\nestimate /RES: r /PRED:");
  const DataTable& table = test.session.Table;
  const int r = FindVariable(test.session, "r");
  const int pred = FindVariable(test.session, "^y");
  ASSERT_NE(pred, -1);
  EXPECT_TRUE(std::isnan(table.Data[r][5]));
  EXPECT_TRUE(std::isnan(table.Data[r][7]));
  EXPECT_FALSE(std::isnan(table.Data[pred][5]));
  EXPECT_TRUE(std::isnan(table.Data[pred][7]));

  const Txlist& est = test.session.Results.LastEstimates;  // b_x, b_z, tau_1, tau_2
  ASSERT_EQ(est.size(), 4u);
  int correct = 0;
  for (int d = 0; d < 90; ++d) {
    if (d == 5 || d == 7) continue;
    const double xb = est[0] * table.Data[1][d] + est[1] * table.Data[2][d];
    const int predicted = (est[2] < xb) + (est[3] < xb);
    const int observed = static_cast<int>(table.Data[0][d]) - 1;
    const double expected = predicted == observed  ? 0.0
                            : predicted < observed ? est[1 + observed] - xb
                                                   : est[2 + observed] - xb;
    EXPECT_DOUBLE_EQ(table.Data[r][d], expected) << d;
    correct += predicted == observed;
    // Predictions land in the Y range of the predicted category (each category is one value).
    if (predicted == 1) {
      EXPECT_DOUBLE_EQ(table.Data[pred][d], 2.0) << d;
    }
  }
  // R²E from the misclassified share and the category shares (30, 29, 29 of 88 model cases).
  const double e = (88.0 - correct) / 88.0;
  const double g = 2 * (30.0 / 88) * (58.0 / 88) / 2 + 2 * (29.0 / 88) * (59.0 / 88);
  EXPECT_NEAR(test.session.Results.LastR2E, std::max(0.0, 1 - e / g), 1e-12);
}

TEST(PredictionFitTest, PerfectClassificationAndBinaryBeta) {
  TestSession test;
  Txlist y, x;
  for (int i = 0; i < 40; ++i) {
    y.push_back(i < 20 ? 0 : 1);
    x.push_back(i < 20 ? -1.0 - i % 5 : 1.0 + i % 5);
  }
  SetTable(test.session, {"y", "x"}, {y, x});
  QuickRun(test, "model y x\nestimate /BETA /PRED:p");
  EXPECT_EQ(test.session.Results.LastR2E, 1);
  EXPECT_EQ(test.session.Results.LastR2P, 1);
  const std::string out = test.Output();
  EXPECT_NE(out.find("<td style=\"color: lime;\">CUT tau 1</td>"), std::string::npos);
  EXPECT_EQ(out.find("CUT tau 2"), std::string::npos);
  // No distance between cut points with two categories: Beta is missing.
  EXPECT_NE(out.find("Predictive effects:<br><table>"), std::string::npos);
  EXPECT_NE(out.find("<td style=\"color: lime;\">x</td><td style=\"color: lime;\"></td><td style=\"color: "
                     "lime;\"></td><td style=\"color: lime;\">Nan</td>"),
            std::string::npos);
  EXPECT_EQ(test.session.Results.LastBeta.size(), 1u);
  // Category 0 maps [lo, tau_1] onto [0, 0], category 1 (tau_1, hi] onto [1, 1].
  const int p = FindVariable(test.session, "p");
  for (int d = 0; d < 40; ++d) EXPECT_EQ(test.session.Table.Data[p][d], y[d]) << d;
}

TEST(PredictionFitTest, ClipboardModelFitsItsOwnCases) {
  TestSession test;
  SetTable(test.session, {"a"}, {{1, 2}});  // a table unrelated to the model
  test.Run("model a");
  std::string text = "y;x\n";
  const TVal data = ThreeCategories(60);
  for (int i = 0; i < 60; ++i)
    text += std::to_string(static_cast<int>(data[0][i])) + ";" + std::to_string(data[1][i]) + "\n";
  test.window.clipboard = text;
  ModelFromClipboard(test.session);
  QuickRun(test, "estimate /RES: /PRED: /BETA");
  EXPECT_NE(test.Output().find("<font color=\"yellow\">Note: The model was read from the clipboard, so residuals and "
                               "predictions cannot be written into the data table.</font>"),
            std::string::npos);
  EXPECT_GT(test.session.Results.LastR2P, 0);
  EXPECT_EQ(test.session.Table.VarCount(), 1);
  EXPECT_EQ(test.session.Results.LastBeta.size(), 1u);
}

TEST(PredictionFitTest, RowsChangedSinceModelAskForARebuild) {
  for (int rows : {50, 120}) {
    TestSession test;
    SetTable(test.session, {"y", "x", "z"}, ThreeCategories(90));
    QuickRun(test, "model y x z");
    SetTable(test.session, {"y", "x", "z"}, ThreeCategories(rows));
    QuickRun(test, "estimate /RES: /PRED: /BETA");
    EXPECT_NE(test.Output().find("<font color=\"yellow\">Note: The data table has changed since the model was "
                                 "constructed. The fit measures refer to the cases of the model; residuals and "
                                 "predictions are not written. To update the model, <i>estimate /DREF</i> can be "
                                 "used.</font>"),
              std::string::npos)
        << rows;
    EXPECT_EQ(FindVariable(test.session, "~res"), -1);
    EXPECT_GT(test.session.Results.LastR2P, 0);
    // /DREF brings the model back to the table.
    QuickRun(test, "estimate /RES: /DREF");
    EXPECT_EQ(test.session.Model.ModelObsCount, rows);
    EXPECT_NE(FindVariable(test.session, "~res"), -1);
  }
}

}  // namespace
