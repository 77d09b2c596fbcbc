#pragma once

#include <vector>

#include "model/pass_sample.h"
#include "session/types.h"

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
