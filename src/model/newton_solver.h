#pragma once

#include <cstdint>
#include <vector>

#include "model/normal_link.h"
#include "session/types.h"

// The stacked comparisons as the solver reads them. Column t of the stacked data set belongs to
// comparison u (0 .. C-2); its linear predictor is the predictors' terms plus the constant plus,
// for u > 0, the coefficient of the comparison's indicator. Coefficients: the K-1 predictors,
// the constant, the C-2 indicators.
struct StackedProblem {
  int PredictorCount = 0;   // K - 1
  int ComparisonCount = 0;  // C - 1
  int Columns = 0;          // m
  TVal X;                   // [predictor][column]
  Txlist Y, W;
  std::vector<std::vector<int>> ColumnsOf;  // per comparison, its columns in stacked order

  int CoefficientCount() const { return PredictorCount + ComparisonCount; }
};

// Reads the stacked data set of ESTIMATE ([K + C][m]: response, predictors, constant, indicators,
// weight).
StackedProblem ReadStackedData(const TVal& stacked, int predictor_count, int comparison_count);

// One pass's sample, the working set of its iterations: every drawn column once, weighted by its
// case weight times the number of times it was drawn, grouped by comparison. Each group is padded
// with weightless columns to a multiple of 8 so that eight columns are handled at once.
struct PassSample {
  int Stride = 0;                 // padded column count
  std::vector<int> GroupStart;    // C entries: start of each comparison's group, then the end
  std::vector<double> X;          // [predictor * Stride + column]
  std::vector<double> Y, Weight;  // weight = case weight * times drawn
};

// counts[t] = how often stacked column t was drawn in this pass.
void BuildPassSample(const StackedProblem& problem, const std::uint32_t* counts, PassSample& sample);

inline constexpr int kMaxIterations = 20;
inline constexpr double kStepTolerance = 0.001;

struct PassSolution {
  bool Singular = false;  // the iteration matrix could not be inverted
  Txlist Beta;
  int Iterations = 0;
  double LastStep = 0.0;  // largest absolute step of the last iteration (NaN entries left out)
};

// Newton-type iteration from beta = 0 on the weighted estimating equations with the table link:
// at most kMaxIterations steps, ending when the largest step is below kStepTolerance. The
// iteration matrix carries the case weights as the gradient does.
PassSolution SolvePass(const PassSample& sample, const StackedProblem& problem, const NormalLink& link);
