#pragma once

#include <cstdint>
#include <vector>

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

// How a pass reads the normal distribution function and iterates. Tabulated: NormalCdf's table,
// the matrix with p(1 - p) in place of the derivative, at most 20 steps down to 0.001. Exact: the
// function to full precision, Newton steps with the density, at most 50 steps down to 1e-9.
enum class CdfMode { Tabulated, Exact };

struct IterationRule {
  int MaxIterations;
  double StepTolerance;
  double ConvergenceResolution;  // a full-sample pass at the cap with a larger step did not converge
};
IterationRule IterationRuleOf(CdfMode mode);

struct PassSolution {
  bool Singular = false;  // the iteration matrix could not be inverted
  Txlist Beta;
  int Iterations = 0;
  double LastStep = 0.0;  // largest absolute step of the last iteration (NaN entries left out)
};

// The builds of the solver's inner loop: the baseline, 256-bit and 512-bit vectors. They do the
// same operations in the same order on the same eight lanes, without fused multiply-add, so they
// agree bit for bit.
enum class VectorWidth { Base, Avx2, Avx512 };

// The widths this processor can run, narrowest first; SolvePass uses the last.
std::vector<VectorWidth> RunnableVectorWidths();

// Iteration from beta = 0 on the weighted estimating equations sum of w x (y - Phi(eta)) = 0; the
// iteration matrix carries the case weights as the gradient does. Any number of predictors and
// comparisons.
PassSolution SolvePass(const PassSample& sample, const StackedProblem& problem, CdfMode mode);
PassSolution SolvePass(const PassSample& sample, const StackedProblem& problem, CdfMode mode, VectorWidth width);
