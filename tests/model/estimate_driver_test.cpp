/*
 * Runs model and estimate statements on small generated tables and checks the printed HTML and the
 * session's Model and Results state. SetTable loads the columns first and AskForQuickEstimates
 * sets the quick-run flags before test.Run executes the script, so estimate finds them in place.
 * The cases cover the replication count, the banding of a many-valued y, the refusal of sparse
 * categories, the stacked data, faulty models and notes on weighting changed after MODEL.
 */
#include "model/estimate_driver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_fixtures.h"
#include "test_session.h"

namespace {

using model_fixtures::SetTable;

// Quick estimates: with $bbc off the request for no bootstrap is granted (two passes).
void AskForQuickEstimates(TestSession& test) {
  test.session.settings.BbcOn = false;
  test.session.SkipBootstrap = true;
}

// y cycles through `categories` values (given by `value_of`), x follows y with some noise.
void SetCyclingTable(TestSession& test, int n, int categories, double (*value_of)(int) = nullptr) {
  Txlist y(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int c = i % categories;
    y[i] = value_of ? value_of(c) : c + 1;
    // The noise ((i * 7919) % 13) / 4.0 runs from 0 to 3 in quarter steps; for i = 1 it is 2 /
    // 4.0, so x = 1 + 0.5 = 1.5.
    x[i] = c + ((i * 7919) % 13) / 4.0;
  }
  SetTable(test.session, {"y", "x"}, {y, x});
}

// Every quotient ends in .5 and the even neighbour is expected, where rounding half up would print
// 1563, 7813 and 313.
TEST(EstimateDriverTest, ReplicationCountRoundsHalfToEven) {
  struct Case {
    int n;
    const char* count;
  };
  // 1e6 / 640 = 1562.5, 1e6 / 128 = 7812.5, 1e6 / 3200 = 312.5; 1e6 / 16000 = 62.5 is raised to
  // the setting (100).
  for (const Case& c : {Case{640, "1562"}, Case{128, "7812"}, Case{3200, "312"}, Case{16000, "100"}}) {
    TestSession test;
    SetCyclingTable(test, c.n, 2);
    AskForQuickEstimates(test);
    test.Run("model y x\nestimate");
    EXPECT_NE(test.Output().find("Number of bootstrap replications is set to " + std::string(c.count) + ".<br>"),
              std::string::npos)
        << c.n;
    // The printed count comes from n, while the run itself keeps ReplicationCount at 2 because the
    // quick request is granted.
    EXPECT_EQ(test.session.Model.ReplicationCount, 2);
  }
}

// 11 > 0.05 * 200 = 10 gives five bands; 10 exceeds neither 10 nor 20 and keeps ten codes; 25 > 20
// gives five bands although 25 is below 0.05 * 2500.
TEST(EstimateDriverTest, ManyValuedYIsReducedToNormalScoreBands) {
  struct Case {
    int n, distinct;
    std::size_t codes;
  };
  // More than 0.05 * n or more than 20 distinct values: reduced to at most five bands.
  for (const Case& c : {Case{200, 11, 5}, Case{200, 10, 10}, Case{2500, 25, 5}}) {
    TestSession test;
    SetCyclingTable(test, c.n, c.distinct);
    AskForQuickEstimates(test);
    test.Run("model y x\nestimate");
    EXPECT_EQ(test.session.Model.YCodingTable.size(), c.codes) << c.n << " " << c.distinct;
    // The model keeps describing Y as built.
    EXPECT_EQ(test.session.Model.ModelYCategories.size(), static_cast<std::size_t>(c.distinct));
    // Row 0 of ModelData must still equal ModelYCopy, so the banding may not write into the
    // model's own y.
    EXPECT_EQ(test.session.Model.ModelData[0], test.session.Model.ModelYCopy);
  }
}

TEST(EstimateDriverTest, CodingTableShowsTheRangeOfEachBand) {
  TestSession test;
  SetCyclingTable(test, 200, 11, [](int c) { return c * 1.5; });
  AskForQuickEstimates(test);
  test.Run("model y x\nestimate");
  const auto& coding = test.session.Model.YCodingTable;
  ASSERT_EQ(coding.size(), 5u);
  EXPECT_EQ(coding.front()[1], 0);
  EXPECT_EQ(coding.back()[2], 15);
  // Column 1 holds a band's lowest value and column 2 its highest, as the 0 and 15 checks show;
  // each band must end below the start of the next one.
  for (std::size_t t = 1; t < coding.size(); ++t) EXPECT_LT(coding[t - 1][2], coding[t][1]);
  EXPECT_NE(test.Output().find("Internal Y coding<table><tr><td style=\"color: lime;\"><b>[set Y cat] </b></td>"),
            std::string::npos);
}

TEST(EstimateDriverTest, SparseCategoryIsRefusedTheSameWayTwice) {
  struct Case {
    int n;
    int sparse_cases;
  };
  // A category below 5 cases, or below 0.05 * n.
  for (const Case& c : {Case{40, 4}, Case{400, 19}}) {
    // 4 cases fall below the minimum of 5, and 19 cases fall below 0.05 * 400 = 20.
    TestSession test;
    Txlist y, x;
    for (int i = 0; i < c.n; ++i) {
      // The first sparse_cases rows get category 3, and the rest alternate between 1 and 2.
      y.push_back(i < c.sparse_cases ? 3 : 1 + i % 2);
      x.push_back(i % 7);
    }
    SetTable(test.session, {"y", "x"}, {y, x});
    test.Run("model y x");
    const std::string after_model = test.Output();
    test.Run("estimate");
    // Output accumulates, so each estimate's own text is cut off after the length already printed.
    const std::string first = test.Output().substr(after_model.size());
    test.Run("estimate");
    const std::string second = test.Output().substr(after_model.size() + first.size());
    EXPECT_TRUE(
        first.ends_with("<h3>Model y</h3><br>A category of the dependent variable is insufficiently "
                        "populated!<br>"))
        << first;
    // An identical second refusal shows that the first one left no state behind that changes the
    // outcome.
    EXPECT_EQ(first, second);
    EXPECT_EQ(test.window.status, "ready");
    EXPECT_EQ(test.session.Model.ModelYCategories.size(), 3u);
    EXPECT_EQ(test.session.Model.ModelYCategories[2].Value, 3);
  }
}

TEST(EstimateDriverTest, StackedDataPairsAdjacentCategories) {
  TestSession test;
  // Codes 0, 1, 2 after coding y = 10, 20, 30.
  SetTable(test.session, {"y", "x"}, {{10, 20, 30, 20}, {1, 2, 3, 4}});
  test.session.Weighting = WeightingState{};
  test.Run("model y x");
  ModelState& model = test.session.Model;
  model.ModelYCodes = {0, 1, 2, 1};
  // For comparison 0 the cases of codes 0, 1, 1 (x = 1, 2, 4) give responses 0, 1, 1; for
  // comparison 1 the cases of codes 1, 2, 1 (x = 2, 3, 4) give 0, 1, 0. The response is 1 for the
  // higher code of the pair.
  BuildStackedData(test.session, 3);
  // Rows: response, x, constant, indicator of comparison 1, weight. Comparison 0 takes the cases
  // of codes 0 and 1, comparison 1 those of codes 1 and 2.
  EXPECT_EQ(model.StackedData,
            (TVal{{0, 1, 1, 0, 1, 0}, {1, 2, 4, 2, 3, 4}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1}, {1, 1, 1, 1, 1, 1}}));
  // Two categories: no indicator row, one column per case.
  model.ModelYCodes = {0, 1, 1, 0};
  // The four rows are response, x, constant and weight.
  BuildStackedData(test.session, 2);
  EXPECT_EQ(model.StackedData.size(), 4u);
  EXPECT_EQ(model.StackedData[0], (Txlist{0, 1, 1, 0}));
}

TEST(EstimateDriverTest, FaultyModels) {
  const char* scripts[] = {"estimate", "model nosuch\nestimate", "model y x\nestimate"};
  for (const char* script : scripts) {
    TestSession test;
    // The third script: no complete case at all.
    SetTable(test.session, {"y", "x"}, {{1, std::nan("")}, {std::nan(""), 2}});
    test.Run(script);
    EXPECT_TRUE(test.Output().ends_with("<font color=\"red\">[ESTIMATE] faulty model!</font><br>")) << script;
    EXPECT_TRUE(std::isnan(test.session.Results.LastR2P));
  }
  TestSession constant;
  SetTable(constant.session, {"y", "x"}, {{1, 1, 1}, {1, 2, 3}});
  constant.Run("model y x\nestimate");
  EXPECT_TRUE(constant.Output().ends_with("<br><h3>Model y</h3><br>Bad variance!<br>"));
}

TEST(EstimateDriverTest, WeightingChangedSinceModelIsNoted) {
  TestSession test;
  SetCyclingTable(test, 60, 2);
  test.session.Table.VarNames.push_back("w");
  test.session.Table.Data.push_back(Txlist(60, 1.0));
  AskForQuickEstimates(test);
  test.Run("model y x");
  // Weighting is switched on only after MODEL; the second half rebuilds the model under weighting
  // and then switches it off.
  test.session.Weighting = WeightingState{true, 2, "w"};
  test.Run("estimate");
  EXPECT_NE(test.Output().find("<font color=\"yellow\">Note: Weighting has been enabled since the model construction "
                               "- however, it is not considered for model estimation. To update the configuration, "
                               "<i>estimate /DREF</i> can be used.</font>"),
            std::string::npos);
  test.Run("model y x");
  test.session.Weighting = WeightingState{};
  test.Run("estimate");
  EXPECT_NE(test.Output().find("<font color=\"yellow\">Note: Weighting has been disabled since the model was "
                               "constructed, but weighting is still active for model estimation. To update the "
                               "configuration, <i>estimate /DREF</i> can be used.</font>"),
            std::string::npos);
}

}  // namespace
