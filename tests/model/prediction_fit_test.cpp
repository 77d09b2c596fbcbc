#include "model/prediction_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/model_command.h"
#include "model_fixtures.h"
#include "table_fixture.h"
#include "test_session.h"

namespace {

using model_fixtures::SetTable;
using prep_test::Show;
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

// One predictor with b = 1 and cut points 0 and 1; the last row is outside the model.
TEST(PredictionFitTest, ClassifiesByTheCutPointsStrictlyBelow) {
  const Txlist x{-0.5, 0.0, 0.5, 1.0, 2.0, 7.0};
  const std::vector<bool> in_model{true, true, true, true, true, false};
  const CaseRows rows{6, {&x}, &in_model};
  const CaseClassification cases = ClassifyCases(rows, {{1.0}, {0.0, 1.0}}, {0, 2, 1, 2, 0}, {1, 2, 1, 3, 0.5});
  // A linear predictor on a cut point belongs to the lower category.
  EXPECT_EQ(Show(cases.Category), Show({0, 0, 1, 1, 2, NaN}));
  // Too low: up to the lower cut point of the observed category; too high: down to its upper one.
  EXPECT_EQ(Show(cases.Residual), Show({0, 1, 0, 0, -2, NaN}));
  EXPECT_EQ(Show(cases.LinearPredictor), Show({-0.5, 0, 0.5, 1, 2, 0}));
  EXPECT_EQ(cases.MisclassifiedWeight, 2 + 3 + 0.5);
}

TEST(PredictionFitTest, PredictionsMapTheLatentIntervalOntoTheYValuesOfTheCategory) {
  const Txlist x1{-1, 0.5, 5, 2}, x2{0, 0, -2, NaN};
  const CaseRows rows{4, {&x1, &x2}};
  // Category 0 stands for Y 0 .. 2, category 1 for 2 .. 4, category 2 for 5 .. 9.
  const Txlist predictions = PredictOnYScale(rows, {{1, 1}, {0, 1}}, {{{0, 0, 2}, {1, 2, 4}, {2, 5, 9}}});
  // The outer categories end at the lowest (-1) and highest (5) linear predictor, and the highest
  // is the partial sum of the third row, whose total is 3. A missing predictor gives no prediction.
  EXPECT_EQ(Show(predictions), Show({0, 3, 5 + 4 * (3 - 1) / (5.0 - 1), NaN}));
}

TEST(PredictionFitTest, FitMeasuresCountRoundedWeightsAndStopAtZero) {
  const TTSF categories{{0, 30}, {1, 29}, {2, 29.5}};  // 29.5 counts as 30 (half to even)
  const double gini = 1 - (30.0 * 30 + 29 * 29 + 30 * 30) / (89.0 * 89);
  struct Case {
    double misclassified, r2e, r2p;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{43.5, 1 - (44 / 89.0) / gini, 1 - (44 / 89.0) / (59 / 89.0)},
                        Case{44.5, 1 - (44 / 89.0) / gini, 1 - (44 / 89.0) / (59 / 89.0)}, Case{80, 0, 0}}) {
    const FitMeasures fit = MeasureFit(categories, 89, c.misclassified);
    EXPECT_NEAR(fit.R2E, c.r2e, 1e-12) << c.misclassified;
    EXPECT_NEAR(fit.R2P, c.r2p, 1e-12) << c.misclassified;
  }
}

// A negative coefficient signs Beta, MWR and Rho; r carries its own sign.
TEST(PredictionFitTest, PredictiveEffectsOfOnePredictor) {
  const Txlist x{1, 2, 3, 4};
  const CaseRows rows{4, {&x}};
  struct Case {
    Txlist cuts, codes;
    double beta;
  };
  const double sd = std::sqrt(1.25), product = -0.5 * sd;
  const Case cases[] = {
      // Two categories leave no distance between cut points: Beta is missing.
      {{0.2}, {0, 0, 1, 1}, NaN},
      // The distance 2 times the spread of the codes (sqrt 0.5) against b times the spread of x.
      {{0, 2}, {0, 1, 2, 1}, -std::exp(-std::fabs(2 * std::sqrt(0.5) / product))},
  };
  for (const Case& c : cases) {
    const LatentModel model{{-0.5}, c.cuts};
    const CaseClassification classified = ClassifyCases(rows, model, c.codes, {1, 1, 1, 1});
    const std::vector<PredictiveEffect> effects =
        PredictiveEffects(rows, classified, model, {}, c.codes, {0.6, 9}, 0.81, {"x"});
    ASSERT_EQ(effects.size(), 1u);
    const PredictiveEffect& e = effects[0];
    EXPECT_EQ(e.Name, "x");
    if (std::isnan(c.beta))
      EXPECT_TRUE(std::isnan(e.Beta));
    else
      EXPECT_DOUBLE_EQ(e.Beta, c.beta);
    EXPECT_DOUBLE_EQ(e.Rho, -0.6);
    EXPECT_DOUBLE_EQ(e.Mwr, -std::sqrt(0.9 * 0.6));
    // The linear predictor -0.5 x has the sample variance 1.25 / 3.
    EXPECT_DOUBLE_EQ(e.R, product / std::sqrt(1.25 / 3 + 1));
    // Beta is below 0.1 or missing, MWR and Rho above 0.5: six stars make the mark "**".
    EXPECT_EQ(e.BetaStars + "|" + e.MwrStars + "|" + e.RhoStars, "|***|***");
    EXPECT_EQ(e.Mark, "**");
  }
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
  const EstimationResults& results = test.session.Results;
  EXPECT_EQ(results.LastR2E, 1);
  EXPECT_EQ(results.LastR2P, 1);
  ASSERT_EQ(results.EstimatesTable.size(), 2u);
  EXPECT_EQ(results.EstimatesTable[1].Label, "tau_1");
  // No distance between cut points with two categories: Beta is missing, and earns no star.
  ASSERT_TRUE(results.Effects.has_value());
  ASSERT_EQ(results.Effects->size(), 1u);
  const PredictiveEffect& effect = results.Effects->front();
  EXPECT_TRUE(std::isnan(effect.Beta));
  EXPECT_EQ(effect.BetaStars, "");
  EXPECT_EQ(results.LastBeta, Txlist{effect.R});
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
