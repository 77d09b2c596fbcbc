/*
 * Runs MODEL and ESTIMATE on tables from model_fixtures and checks the kernel's numbers, its
 * stored draws and its printed notes. The bootstrap must give the same draws for 1, 2 or 8 threads
 * and other medians for another seed, while the full-sample estimate ignores the seed. Draws kept
 * with /EDS go into the parallel lists of session.Eds, which must stay aligned even after a failed
 * run. Least squares is checked against Cramer's rule and the ordinal fit against one independent
 * Newton step; the other tests cover weights, /DREF, convergence notes and cut points out of
 * order.
 */
#include "model/kernel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/estimate_driver.h"
#include "model/model_command.h"
#include "model/normal_tables.h"
#include "model_fixtures.h"
#include "session/estimation_memory.h"
#include "test_session.h"

namespace {

using model_fixtures::OrdinalData;
using model_fixtures::OrdinalNames;
using model_fixtures::SetTable;

TEST(KernelTest, BootstrapIsBitIdenticalForAnyThreadCount) {
  TVal reference;
  for (int threads : {1, 2, 8}) {
    TestSession test;
    SetTable(test.session, OrdinalNames(2), OrdinalData(10000, 2, 3));
    test.session.Model.BootstrapThreads = threads;
    // A fixed seed leaves the thread count as the only difference between the runs.
    test.window.seed_text = "777";
    test.Run("model y x1 x2\nestimate /EDS:m");
    ASSERT_EQ(test.session.Eds.EdsValues.size(), 1u);
    const TVal& values = test.session.Eds.EdsValues[0];
    // These are the two predictors and the two cut points of three categories.
    ASSERT_EQ(values.size(), 4u);       // x1, x2, tau_1, tau_2
    // 1e6 / 10000 = 100 replicates, so each row holds 101 values, and draw 0 is the full sample.
    ASSERT_EQ(values[0].size(), 101u);  // full sample + 100 replicates
    if (reference.empty())
      reference = values;
    else
      EXPECT_EQ(values, reference) << threads << " threads";
    // The progress bar and the status must be reset after the run.
    EXPECT_EQ(test.window.estimation_bar.position, 0);
    EXPECT_EQ(test.window.status, "ready");
  }
}

TEST(KernelTest, SameSeedSameTablesOtherSeedOtherBootstrap) {
  struct Run {
    std::string output;
    std::vector<EstimateRow> table;
  };
  auto run = [](const std::string& seed) {
    TestSession test;
    SetTable(test.session, OrdinalNames(2), OrdinalData(4000, 2, 3));
    test.window.seed_text = seed;
    test.Run("model y x1 x2\nestimate");
    return Run{test.Output(), test.session.Results.EstimatesTable};
  };
  // Two runs with 4711 must print the same text, and 4712 changes only what the bootstrap
  // produces.
  const Run first = run("4711"), again = run("4711"), other = run("4712");
  EXPECT_EQ(first.output, again.output);
  ASSERT_EQ(first.table.size(), 4u);
  ASSERT_EQ(other.table.size(), 4u);
  for (std::size_t q = 0; q < first.table.size(); ++q) {
    EXPECT_EQ(first.table[q].Estimate, other.table[q].Estimate) << q;  // the full sample
    EXPECT_NE(first.table[q].Median, other.table[q].Median) << q;      // the bootstrap
  }
  std::vector<std::string> labels;
  for (const EstimateRow& row : first.table) labels.push_back(row.Label);
  EXPECT_EQ(labels, (std::vector<std::string>{"x1", "x2", "tau_1", "tau_2"}));

  TestSession fresh;
  SetTable(fresh.session, OrdinalNames(1), OrdinalData(4000, 1, 2));
  // A seed text that is not a number is replaced by one made only of digits.
  fresh.window.seed_text = "not a seed";
  fresh.Run("model y x1\nestimate");
  ASSERT_FALSE(fresh.window.seed_text.empty());
  EXPECT_TRUE(std::all_of(fresh.window.seed_text.begin(), fresh.window.seed_text.end(), ::isdigit));
}

TEST(KernelTest, QuickEstimatesHaveZeroIntervals) {
  TestSession test;
  SetTable(test.session, OrdinalNames(1), OrdinalData(500, 1, 3));
  test.session.settings.BbcOn = false;
  test.session.SkipBootstrap = true;
  test.Run("model y x1\nestimate");
  EXPECT_EQ(test.session.Model.ReplicationCount, 2);
  const std::vector<EstimateRow>& table = test.session.Results.EstimatesTable;
  // This is one predictor and the two cut points of three categories.
  ASSERT_EQ(table.size(), 3u);
  for (const EstimateRow& row : table) {
    EXPECT_EQ(row.Median, 0) << row.Label;
    EXPECT_EQ(row.Lower, 0) << row.Label;
    EXPECT_EQ(row.Upper, 0) << row.Label;
  }
  EXPECT_TRUE(test.session.SkipBootstrap);  // the caller's request stays
  // With $bbc on the request is not granted.
  test.session.settings.BbcOn = true;
  test.Run("estimate");
  // n = 500 gives 1e6 / 500 = 2000 replicates plus the full-sample pass, hence 2001.
  EXPECT_EQ(test.session.Model.ReplicationCount, 2001);
}

TEST(KernelTest, EdsNamesAreMadeUnique) {
  struct Case {
    std::vector<std::string> stored;
    std::string name, expected;
  };
  // Names compare without regard to case, so MODEL_1 blocks Model_1 and gives Model_2. A numeric
  // suffix is raised (run_5 to run_6). Other names get _1 appended, also after a trailing
  // underscore (a__1) and when that result is already taken (my_model_1_1).
  const Case cases[] = {
      {{}, "model", "model"},
      {{"model"}, "model", "model_1"},
      {{"model", "MODEL_1"}, "Model", "Model_2"},
      {{"run_5"}, "run_5", "run_6"},
      {{"my_model"}, "my_model", "my_model_1"},
      {{"my_model", "my_model_1"}, "my_model", "my_model_1_1"},
      {{"a_"}, "a_", "a__1"},
  };
  for (const Case& c : cases) {
    EstimationMemory memory;
    for (const auto& name : c.stored) RegisterEdsEntry(memory, name);
    EXPECT_EQ(UniqueEdsName(memory, c.name), c.expected) << c.name;
  }
}

TEST(KernelTest, EstimationMemoryStaysAlignedAfterAFailedRun) {
  TestSession test;
  TVal columns = OrdinalData(400, 1, 2);
  // Two cases carry nearly all the weight; a pass that draws neither has a total below 2.
  Txlist tiny(400, 0.001);
  columns[0][0] = 1;
  columns[0][1] = 2;
  // A pass drawing neither heavy case sums to at most 400 * 0.001 = 0.4.
  tiny[0] = tiny[1] = 100;
  columns.push_back(tiny);
  columns.push_back(Txlist(400, 1.0));
  SetTable(test.session, {"y", "x1", "tiny", "one"}, columns);
  test.session.Weighting = WeightingState{true, 2, "tiny"};
  test.Run("model y x1\nestimate /EDS:m");
  EXPECT_NE(test.Output().find("<font color=\"red\">[ESTIM_KERNL] n<2!</font>"), std::string::npos);
  test.session.Weighting = WeightingState{true, 3, "one"};
  test.Run("model y x1\nestimate /EDS:m");
  const EstimationMemory& eds = test.session.Eds;
  // The failed run still registered m, so the second run is stored under m_1 and the four lists
  // keep one entry per name.
  EXPECT_EQ(eds.EdsNames, (std::vector<std::string>{"m", "m_1"}));
  ASSERT_EQ(eds.EdsCoefNames.size(), 2u);
  ASSERT_EQ(eds.EdsValues.size(), 2u);
  ASSERT_EQ(eds.EdsObsCount.size(), 2u);
  EXPECT_TRUE(eds.EdsCoefNames[0].empty());
  EXPECT_TRUE(eds.EdsValues[0].empty());
  EXPECT_EQ(eds.EdsCoefNames[1], (std::vector<std::string>{"x1", "tau_1"}));
  // n = 400 gives 1e6 / 400 = 2500 replicates plus the full sample.
  EXPECT_EQ(eds.EdsValues[1][0].size(), 2501u);
  // Draw 0 is the full-sample estimate.
  EXPECT_EQ(eds.EdsValues[1][0][0], test.session.Results.LastEstimates[0]);
  EXPECT_EQ(eds.EdsObsCount[1], 400);
}

TEST(KernelTest, DrefRebuildsTheModelAndRegistersOnce) {
  TestSession test;
  SetTable(test.session, OrdinalNames(1), OrdinalData(2000, 1, 3));
  test.Run("model y x1");
  // Rows are added after MODEL: the mask no longer fits the table.
  TVal bigger = OrdinalData(2500, 1, 3);
  SetTable(test.session, OrdinalNames(1), bigger);
  test.Run("estimate /EDS:m /DREF");
  // /DREF rebuilds the model on the enlarged table, so it now counts 2500 cases.
  EXPECT_EQ(test.session.Model.ModelObsCount, 2500);
  EXPECT_EQ(test.session.Eds.EdsNames, (std::vector<std::string>{"m"}));
  ASSERT_EQ(test.session.Eds.EdsValues.size(), 1u);
  // 1e6 / 2500 = 400 replicates plus the full sample.
  EXPECT_EQ(test.session.Eds.EdsValues[0][0].size(), 401u);
  EXPECT_EQ(test.session.Eds.EdsObsCount[0], 2500);
  // The outer run's header and coding table come first, then the rebuilt model's.
  const std::string out = test.Output();
  // The outer header still counts the old 2000 cases: 1e6 / 2000 = 500.
  EXPECT_LT(out.find("Number of bootstrap replications is set to 500."),
            out.find("observations: </td><td style=\"color: lime;\">2500"));
  // Args must be those of the user's statement again after the inner rebuild.
  EXPECT_EQ(test.session.Args, (std::vector<std::string>{"estimate", "/EDS:m", "/DREF"}));
}

TEST(KernelTest, OlsSolvesTheNormalEquations) {
  TestSession test;
  const Txlist y{3, 5, 4, 8, 9, 7, 12, 11}, x1{1, 2, 2, 4, 5, 4, 7, 6}, x2{0, 1, 0, 1, 1, 0, 1, 0};
  const Txlist w{1, 2, 1, 1, 3, 1, 2, 1};
  SetTable(test.session, {"y", "x1", "x2", "w"}, {y, x1, x2, w});
  test.session.Weighting = WeightingState{true, 3, "w"};
  test.Run("model y x1 x2\nestimate /OLS /EDS:ols");
  const EstimationResults& results = test.session.Results;
  ASSERT_EQ(results.Reached, EstimationResults::Stage::LeastSquares);
  EXPECT_EQ(results.LeastSquaresLabels, (std::vector<std::string>{"E(y|X=0)", "x1", "x2"}));
  EXPECT_GT(results.LeastSquares.R2, 0);

  // The weighted normal equations by Cramer's rule on the 3 x 3 system.
  double a[3][3] = {}, b[3] = {};
  // Accumulates X'WX in a and X'Wy in b, with rows (1, x1, x2) weighted by w.
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double row[3] = {1, x1[i], x2[i]};
    for (int r = 0; r < 3; ++r) {
      b[r] += w[i] * row[r] * y[i];
      for (int c = 0; c < 3; ++c) a[r][c] += w[i] * row[r] * row[c];
    }
  }
  // Cofactor expansion along the first row.
  auto det = [](double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(a);
  const TVal& stored = test.session.Eds.EdsValues[0];
  // The stored rows interleave each coefficient with its standard error, intercept first.
  EXPECT_EQ(test.session.Eds.EdsCoefNames[0], (std::vector<std::string>{"b0", "SE_b0", "x1", "SE_x1", "x2", "SE_x2"}));
  for (int c = 0; c < 3; ++c) {
    double m[3][3];
    // Replacing column c by b and dividing the determinants gives coefficient c.
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) m[r][k] = k == c ? b[r] : a[r][k];
    EXPECT_NEAR(results.LeastSquares.B[c], det(m) / d, 1e-9) << "coefficient " << c;
    EXPECT_EQ(stored[2 * c][0], results.LeastSquares.B[c]) << "coefficient " << c;
    EXPECT_GT(results.LeastSquares.SE[c], 0);
    EXPECT_EQ(stored[2 * c + 1][0], results.LeastSquares.SE[c]) << "coefficient " << c;
  }
  // Effect sizes: predictors first, the intercept last; no ordinal results.
  const Txlist& rho = results.LeastSquares.Rho;
  // Rho holds the intercept first, and LastRho moves it to the end.
  EXPECT_EQ(results.LastRho, (Txlist{rho[1], rho[2], rho[0]}));
  EXPECT_TRUE(std::isnan(results.LastEstimates[0]));
  EXPECT_TRUE(std::isnan(results.LastR2P));
}

TEST(KernelTest, OlsOnASingularSystemReportsNoEstimates) {
  TestSession test;
  // x is all zeros, so X'X has a zero row and column and cannot be inverted.
  SetTable(test.session, {"y", "x"}, {{1, 2, 3}, {0, 0, 0}});
  test.Run("model y x\nestimate /OLS");
  EXPECT_FALSE(test.session.Results.LeastSquares.Invertible);
  EXPECT_TRUE(std::isnan(test.session.Results.LeastSquares.R2));
}

// The full-sample estimate solves the weighted estimating equations: one more Newton step,
// computed here directly from the stacked data with NormalCdf and a pivoting elimination, moves
// no coefficient by more than the table's resolution.
TEST(KernelTest, FullSampleEstimateSolvesTheEstimatingEquations) {
  TestSession test;
  // Four categories give six coefficients: three predictors, the constant and two indicators.
  TVal columns = OrdinalData(3000, 3, 4, 99);
  Txlist w(3000);
  for (int i = 0; i < 3000; ++i) w[i] = 0.5 + (i % 4) * 0.5;
  columns.push_back(w);
  std::vector<std::string> names = OrdinalNames(3);
  names.push_back("w");
  SetTable(test.session, names, columns);
  test.session.Weighting = WeightingState{true, 4, "w"};
  test.Run("model y x1 x2 x3\nestimate /EDS:m");
  ASSERT_TRUE(test.session.Results.LastConverged);
  const TVal& stacked = test.session.Model.StackedData;
  // The stacked rows are the response, the p regressors and the weight, hence size - 2.
  const int p = static_cast<int>(stacked.size()) - 2;
  // Coefficients from the stored draw 0: predictors, then the constant = -tau_1 and the
  // indicators = tau_1 - tau_k.
  const TVal& eds = test.session.Eds.EdsValues[0];
  std::vector<double> beta{eds[0][0], eds[1][0], eds[2][0], -eds[3][0], eds[3][0] - eds[4][0], eds[3][0] - eds[5][0]};
  ASSERT_EQ(static_cast<int>(beta.size()), p);
  std::vector<std::vector<double>> a(p, std::vector<double>(p + 1, 0.0));
  for (std::size_t t = 0; t < stacked[0].size(); ++t) {
    double eta = 0.0;
    for (int v = 0; v < p; ++v) eta += beta[v] * stacked[v + 1][t];
    // The probit probability of response 1 at the case's linear predictor.
    const double prob = NormalCdf(eta), weight = stacked[p + 1][t];
    for (int i = 0; i < p; ++i) {
      // Column p collects the weighted score x * w * (y - prob), and columns 0 to p - 1 collect x
      // * w * prob * (1 - prob) * x'.
      a[i][p] += stacked[i + 1][t] * weight * (stacked[0][t] - prob);
      for (int j = 0; j < p; ++j) a[i][j] += stacked[i + 1][t] * weight * prob * (1 - prob) * stacked[j + 1][t];
    }
  }
  model_fixtures::EliminateToDiagonal(a);
  // After elimination, a[i][p] / a[i][i] is the step for coefficient i, and each must stay below
  // 0.01.
  for (int i = 0; i < p; ++i) EXPECT_LT(std::fabs(a[i][p] / a[i][i]), 0.01) << "coefficient " << i;
}

// Case weights enter H as they enter the gradient: doubling every weight changes nothing.
TEST(KernelTest, ConstantWeightsGiveTheUnweightedEstimates) {
  auto estimates = [](bool weighted) {
    TestSession test;
    TVal columns = OrdinalData(3000, 2, 3, 5);
    // Every case weighs 2, so the weighted sums are exactly twice the unweighted ones.
    columns.push_back(Txlist(3000, 2.0));
    SetTable(test.session, {"y", "x1", "x2", "two"}, columns);
    if (weighted) test.session.Weighting = WeightingState{true, 3, "two"};
    test.window.seed_text = "1";
    test.Run("model y x1 x2\nestimate");
    return test.session.Results.LastEstimates;
  };
  const Txlist plain = estimates(false), doubled = estimates(true);
  ASSERT_EQ(plain.size(), 4u);
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(doubled[i], plain[i], 1e-9) << i;
}

// The total behind R²E and R²P comes from the model's own weights, whatever the weighting
// state at estimation time.
TEST(KernelTest, FitUsesTheModelsWeightsAfterWeightingIsSwitchedOff) {
  auto fit = [](bool switch_off) {
    TestSession test;
    TVal columns = OrdinalData(3000, 2, 3, 11);
    Txlist w(3000);
    // The weights cycle through 1, 2, 3.
    for (int i = 0; i < 3000; ++i) w[i] = 1 + i % 3;
    columns.push_back(w);
    SetTable(test.session, {"y", "x1", "x2", "w"}, columns);
    test.session.Weighting = WeightingState{true, 3, "w"};
    test.window.seed_text = "1";
    test.Run("model y x1 x2");
    // Weighting is switched off between MODEL and ESTIMATE only in the second run.
    if (switch_off) test.session.Weighting = WeightingState{};
    test.Run("estimate");
    return std::pair{test.session.Results.LastR2E, test.session.Results.LastR2P};
  };
  const auto on = fit(false), off = fit(true);
  EXPECT_GT(on.first, 0);
  // The check is exact equality, so the fit must come out as the same number, not just close to
  // it.
  EXPECT_EQ(off.first, on.first);
  EXPECT_EQ(off.second, on.second);
}

TEST(KernelTest, NonConvergenceIsNotedAndConvergenceIsNot) {
  struct Case {
    std::uint32_t data_seed;
    bool exact, separated, converges;
    std::string note;
  };
  // The tabulated mode stops after 20 iterations and the exact mode after 50.
  const std::string tabulated_note =
      "<font color=\"yellow\">Note: The estimation did not converge: after 20 iterations the largest step was still ";
  const std::string exact_note =
      "<font color=\"yellow\">Note: The estimation did not converge: after 50 iterations the largest step was still ";
  // The first data set leaves the tabulated iteration oscillating between table entries; the
  // exact mode solves it. Separated categories have no finite root in either mode.
  const Case cases[] = {
      {7, false, false, false, tabulated_note},
      {5, false, false, true, ""},
      {7, true, false, true, ""},
      {7, true, true, false, exact_note},
  };
  for (const Case& c : cases) {
    TestSession test;
    TVal columns = OrdinalData(300, 3, 4, c.data_seed);
    if (c.separated)
      for (int i = 0; i < 300; ++i) columns[0][i] = columns[1][i] > 0 ? 2 : 1;
    SetTable(test.session, OrdinalNames(3), columns);
    test.session.settings.BbcOn = false;
    test.session.SkipBootstrap = true;
    // Only the mode differs between cases with the same data seed.
    test.session.settings.CdfPrecise = c.exact;
    test.Run("model y x1 x2 x3\nestimate");
    const std::string label = std::to_string(c.data_seed) + (c.exact ? " exact" : " tabulated");
    const std::string out = test.Output();
    const std::size_t note = out.find("<font color=\"yellow\">Note: The estimation did not converge");
    EXPECT_EQ(note == std::string::npos, c.converges) << label;
    if (!c.converges) {
      EXPECT_EQ(out.substr(note, c.note.size()), c.note) << label;
      // Only the table's note points to the exact mode.
      const std::string ending = c.exact ? ". The estimates are not a solution.</font>"
                                         : ". The estimates are not a solution. For the exact solution, use "
                                           "<i>$cdfprec true</i>.</font>";
      // 7 is the length of </font>, so end points just past the note.
      const std::size_t end = out.find("</font>", note) + 7;
      EXPECT_EQ(out.substr(end - ending.size(), ending.size()), ending) << label;
    }
    EXPECT_EQ(test.session.Results.LastConverged, c.converges) << label;
    EXPECT_FALSE(std::isnan(test.session.Results.LastEstimates[0])) << label << ": the numbers are kept";
  }
}

TEST(KernelTest, CutPointsOutOfOrderStopBeforeTheFit) {
  TestSession test;
  // In this data set the comparisons of adjacent categories put tau_3 below tau_2.
  SetTable(test.session, OrdinalNames(3), OrdinalData(300, 3, 4, 99));
  test.session.settings.BbcOn = false;
  test.session.SkipBootstrap = true;
  // /RES:r asks for residuals, but the run stops before any are written.
  test.Run("model y x1 x2 x3\nestimate /RES:r");
  EXPECT_TRUE(test.Output().ends_with(
      "</table><br>The dependent variable does not seem to be at least ordinal (or binary). I will stop all further "
      "calculations here!<br>"));
  EXPECT_TRUE(std::isnan(test.session.Results.LastEstimates[0]));
  EXPECT_TRUE(std::isnan(test.session.Results.LastR2P));
  // LastRho still holds six values, one per estimate: three predictors and three cut points.
  EXPECT_EQ(test.session.Results.LastRho.size(), 6u);
  EXPECT_EQ(FindVariable(test.session, "r"), -1);
  EXPECT_EQ(test.window.status, "ready");
}

}  // namespace
