#include "model/newton_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "model/model_command.h"
#include "model_fixtures.h"
#include "test_session.h"

namespace {

using model_fixtures::OrdinalData;
using model_fixtures::OrdinalNames;
using model_fixtures::SetTable;

// The exact mode's equations solved another way: Newton's method in long double with the
// library's erfc, the density from exp and an elimination with row pivoting, run until the step
// is far below the solver's tolerance. weights[t] multiplies the stacked case weight.
Txlist IndependentRoot(const TVal& stacked, const Txlist& weights) {
  const int p = static_cast<int>(stacked.size()) - 2;
  const std::size_t m = stacked[0].size();
  std::vector<long double> beta(static_cast<std::size_t>(p), 0.0L);
  for (int iteration = 0; iteration < 100; ++iteration) {
    std::vector<std::vector<long double>> a(p, std::vector<long double>(p + 1, 0.0L));
    for (std::size_t t = 0; t < m; ++t) {
      const long double w = stacked[p + 1][t] * weights[t];
      if (w == 0) continue;
      long double eta = 0.0L;
      for (int v = 0; v < p; ++v) eta += beta[v] * stacked[v + 1][t];
      const long double cdf = 0.5L * std::erfc(-eta / std::sqrt(2.0L));
      const long double density = std::exp(-eta * eta / 2) / std::sqrt(2 * 3.14159265358979323846L);
      for (int i = 0; i < p; ++i) {
        a[i][p] += stacked[i + 1][t] * w * (stacked[0][t] - cdf);
        for (int j = 0; j < p; ++j) a[i][j] += stacked[i + 1][t] * w * density * stacked[j + 1][t];
      }
    }
    model_fixtures::EliminateToDiagonal(a);
    long double largest = 0.0L;
    for (int i = 0; i < p; ++i) {
      const long double step = a[i][p] / a[i][i];
      beta[i] += step;
      largest = std::max(largest, std::fabs(step));
    }
    if (largest < 1e-14L) break;
  }
  return Txlist(beta.begin(), beta.end());
}

// The solver's coefficients from the reported quantities of draw 0: predictors, then the
// constant = -tau_1 and the indicators = tau_1 - tau_k.
Txlist CoefficientsOfDrawZero(const TVal& eds, int predictors) {
  Txlist beta;
  for (int j = 0; j < predictors; ++j) beta.push_back(eds[j][0]);
  const double tau1 = eds[predictors][0];
  beta.push_back(-tau1);
  for (std::size_t k = predictors + 1; k < eds.size(); ++k) beta.push_back(tau1 - eds[k][0]);
  return beta;
}

std::string ModelStatement(const std::string& y, int predictors) {
  std::string text = "model " + y;
  for (int j = 1; j <= predictors; ++j) text += " x" + std::to_string(j);
  return text;
}

std::uint64_t Bits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Two bootstrap-like passes: counts from a fixed generator, every column at most a few times.
std::vector<PassCounts> DrawCounts(std::size_t m, int passes) {
  std::mt19937 generator(99);
  std::vector<PassCounts> counts(passes, PassCounts(static_cast<int>(m)));
  for (auto& pass : counts)
    for (std::size_t t = 0; t < m; ++t)
      pass.Add(static_cast<std::uint32_t>((static_cast<std::uint64_t>(generator()) * m) >> 32));
  return counts;
}

Txlist CountsOf(const PassCounts& counts, std::size_t m) {
  Txlist values(m);
  for (std::size_t t = 0; t < m; ++t) values[t] = counts[static_cast<int>(t)];
  return values;
}

struct WideCase {
  int predictors, categories;
  bool weighted;
};

// Models wider than the old fixed lanes (10 predictors): the whole estimate runs, in both modes,
// and the exact mode lands on the root of the equations.
TEST(NewtonSolverTest, WideModelsEstimateInBothModes) {
  const WideCase cases[] = {{11, 3, false}, {16, 2, true}, {30, 4, true}, {60, 2, true}, {60, 3, false}};
  for (const WideCase& c : cases) {
    const int n = 1500;
    TestSession test;
    TVal columns = OrdinalData(n, c.predictors, c.categories, 3);
    std::vector<std::string> names = OrdinalNames(c.predictors);
    Txlist w(n);
    for (int i = 0; i < n; ++i) w[i] = 0.5 + (i % 5) * 0.25;
    columns.push_back(w);
    names.push_back("w");
    SetTable(test.session, names, columns);
    if (c.weighted) test.session.Weighting = WeightingState{true, c.predictors + 1, "w"};
    test.session.settings.BbcOn = false;
    test.session.SkipBootstrap = true;
    test.Run(ModelStatement("y", c.predictors) + "\nestimate /EDS:tab\n$cdfprec true\nestimate /EDS:exact");
    const std::string label = std::to_string(c.predictors) + " predictors, " + std::to_string(c.categories) + " cats";
    const EstimationMemory& eds = test.session.Eds;
    ASSERT_EQ(eds.EdsValues.size(), 2u) << label;
    ASSERT_EQ(eds.EdsValues[0].size(), static_cast<std::size_t>(c.predictors + c.categories - 1)) << label;
    EXPECT_TRUE(test.session.Results.LastConverged) << label;

    const Txlist root =
        IndependentRoot(test.session.Model.StackedData, Txlist(test.session.Model.StackedData[0].size(), 1.0));
    const Txlist exact = CoefficientsOfDrawZero(eds.EdsValues[1], c.predictors);
    const Txlist tabulated = CoefficientsOfDrawZero(eds.EdsValues[0], c.predictors);
    ASSERT_EQ(exact.size(), root.size()) << label;
    for (std::size_t i = 0; i < root.size(); ++i) {
      EXPECT_NEAR(exact[i], root[i], 1e-9) << label << ", coefficient " << i;
      // The table's steps of 0.01 move the tabulated estimates by a few percent, not more.
      EXPECT_NEAR(tabulated[i], root[i], 0.1 * (1 + std::fabs(root[i]))) << label << ", coefficient " << i;
    }
  }
}

// Real data on which the tabulated iteration does not settle: the survey model of the examples,
// an ordinal Y and, by normal scores, a many-valued one, a binary Y; each plain and weighted.
// The full-sample pass and two bootstrap-like passes of the exact mode agree with the
// independent solution.
TEST(NewtonSolverTest, ExactModeFindsTheRootOnDataTheTableCannotSolve) {
  const struct {
    std::string model, weight;
  } cases[] = {
      {"model exer male age height pulse", ""},
      {"model exer male age height pulse", "w"},
      {"model height male", "v"},
      {"model male height", ""},
      {"model male height wr_hnd", "w"},
  };
  for (const auto& c : cases) {
    const std::string label = c.model + (c.weight.empty() ? "" : " weighted by " + c.weight);
    TestSession test;
    std::string script = "import " + std::string(TAVEX_TEST_SUPPORT_DIR) +
                         "/../scripts/model/survey.csv\ncompute w = 1+age/40\ncompute v = pulse/70\n";
    if (!c.weight.empty()) script += "weightby " + c.weight + "\n";
    test.session.settings.BbcOn = false;
    test.session.SkipBootstrap = true;
    test.Run(script + c.model + "\nestimate");
    ASSERT_FALSE(test.session.Model.StackedData.empty()) << label;
    EXPECT_FALSE(test.session.Results.LastConverged) << label << ": the table does not settle";

    test.Run("$cdfprec true\nestimate /EDS:m");
    EXPECT_TRUE(test.session.Results.LastConverged) << label;
    EXPECT_EQ(test.Output().find("did not converge", test.Output().rfind("Using the exact")), std::string::npos)
        << label;
    const ModelState& model = test.session.Model;
    const TVal& stacked = model.StackedData;
    const int predictors = model.ModelVarCount - 1;
    const std::size_t m = stacked[0].size();
    const Txlist root = IndependentRoot(stacked, Txlist(m, 1.0));
    const Txlist full = CoefficientsOfDrawZero(test.session.Eds.EdsValues[0], predictors);
    ASSERT_EQ(full.size(), root.size()) << label;
    for (std::size_t i = 0; i < root.size(); ++i) EXPECT_NEAR(full[i], root[i], 1e-9) << label << " " << i;

    const StackedProblem problem = ReadStackedData(stacked, predictors, model.CutCount);
    for (const auto& counts : DrawCounts(m, 2)) {
      PassSample sample;
      BuildPassSample(problem, counts, sample);
      const PassSolution solution = SolvePass(sample, problem, CdfMode::Exact);
      ASSERT_FALSE(solution.Singular) << label;
      EXPECT_LE(solution.Iterations, 10) << label;
      EXPECT_LT(solution.LastStep, 1e-9) << label;
      const Txlist pass_root = IndependentRoot(stacked, CountsOf(counts, m));
      for (std::size_t i = 0; i < pass_root.size(); ++i)
        EXPECT_NEAR(solution.Beta[i], pass_root[i], 1e-9) << label << " " << i;
    }
  }
}

// Every vector build this processor can run gives the same bits, in both modes, narrow and wide,
// binary and ordinal, on bootstrap-like passes with repeated columns.
TEST(NewtonSolverTest, EveryVectorWidthGivesTheSameBits) {
  const std::vector<VectorWidth> widths = RunnableVectorWidths();
  ASSERT_EQ(widths.front(), VectorWidth::Base);
  const WideCase cases[] = {{1, 2, false}, {4, 3, true}, {11, 4, true}, {23, 2, true}};
  for (const WideCase& c : cases) {
    TestSession test;
    TVal columns = OrdinalData(900, c.predictors, c.categories, 21);
    std::vector<std::string> names = OrdinalNames(c.predictors);
    Txlist w(900);
    for (int i = 0; i < 900; ++i) w[i] = 1 + (i % 3);
    columns.push_back(w);
    names.push_back("w");
    SetTable(test.session, names, columns);
    if (c.weighted) test.session.Weighting = WeightingState{true, c.predictors + 1, "w"};
    test.Run(ModelStatement("y", c.predictors));
    test.session.settings.BbcOn = false;
    test.session.SkipBootstrap = true;
    test.Run("estimate");
    const ModelState& model = test.session.Model;
    const StackedProblem problem = ReadStackedData(model.StackedData, c.predictors, model.CutCount);
    for (const auto& counts : DrawCounts(model.StackedData[0].size(), 2)) {
      // Unweighted, the compact sample packs response and count into a byte; the wide one keeps
      // doubles. Both must give the bits of the baseline build on the wide sample.
      PassSample wide, compact;
      BuildPassSample(problem, counts, wide, SampleLayout::Wide);
      BuildPassSample(problem, counts, compact, SampleLayout::Compact);
      EXPECT_FALSE(wide.Packed);
      EXPECT_EQ(compact.Packed, !c.weighted);
      for (CdfMode mode : {CdfMode::Tabulated, CdfMode::Exact}) {
        const PassSolution reference = SolvePass(wide, problem, mode, VectorWidth::Base);
        ASSERT_FALSE(reference.Singular);
        for (const PassSample* sample : {&wide, &compact})
          for (VectorWidth width : widths) {
            const PassSolution other = SolvePass(*sample, problem, mode, width);
            const std::string label = std::to_string(c.predictors) + " predictors, width " +
                                      std::to_string(static_cast<int>(width)) + ", mode " +
                                      std::to_string(static_cast<int>(mode)) + (sample->Packed ? ", packed" : "");
            EXPECT_EQ(other.Iterations, reference.Iterations) << label;
            EXPECT_EQ(Bits(other.LastStep), Bits(reference.LastStep)) << label;
            ASSERT_EQ(other.Beta.size(), reference.Beta.size()) << label;
            for (std::size_t i = 0; i < reference.Beta.size(); ++i)
              EXPECT_EQ(Bits(other.Beta[i]), Bits(reference.Beta[i])) << label << ", coefficient " << i;
          }
      }
    }
  }
}

// A column drawn more often than a byte counts keeps its exact count, and a pass with a count
// too large to pack stores response and weight apart; undrawn columns stay out of the sample.
TEST(NewtonSolverTest, PassSampleKeepsCountsBeyondAByte) {
  TestSession test;
  SetTable(test.session, OrdinalNames(2), OrdinalData(200, 2, 3, 5));
  test.session.settings.BbcOn = false;
  test.session.SkipBootstrap = true;
  test.Run("model y x1 x2\nestimate");
  const StackedProblem problem = ReadStackedData(test.session.Model.StackedData, 2, test.session.Model.CutCount);
  ASSERT_TRUE(problem.BinaryUnweighted);
  const int m = problem.Columns;
  const struct {
    int column;
    std::uint32_t times;
  } draws[] = {{0, 1}, {3, 127}, {m - 1, 128}, {m / 2, 255}, {m / 3, 256}, {m / 4, 1000}};
  for (const auto& draw : draws) {
    PassCounts counts(m);
    for (std::uint32_t i = 0; i < draw.times; ++i) counts.Add(static_cast<std::uint32_t>(draw.column));
    counts.Add(1);  // one other column
    EXPECT_EQ(counts[draw.column], draw.times);
    PassSample sample;
    BuildPassSample(problem, counts, sample);
    EXPECT_EQ(sample.Packed, draw.times <= 127) << draw.times;
    // The two drawn columns carry weights 1 and draw.times; the others are left out.
    std::vector<double> weights;
    for (int pos = 0; pos < sample.GroupStart.back(); ++pos) {
      const double weight = sample.Packed ? sample.Code[pos] >> 1 : sample.Weight[pos];
      if (weight != 0.0) weights.push_back(weight);
    }
    std::sort(weights.begin(), weights.end());
    EXPECT_EQ(weights, (std::vector<double>{1.0, static_cast<double>(draw.times)})) << draw.times;
    counts.Clear();
    EXPECT_EQ(counts[draw.column], 0u);
  }
}

}  // namespace
