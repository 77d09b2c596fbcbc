#pragma once

#include "session/types.h"

// Weighted moments. Weight rule: w of another length than x (empty, or one element beside longer
// data) means all weights 1. Pair rule: position i is skipped when x[i] or w[i] is missing.

// Sum of x*w over sum of w; NaN when no pair is left.
double WeightedMean(const Txlist& x, const Txlist& w);
// Sum of x*w; 0 when no pair is left.
double WeightedSum(const Txlist& x, const Txlist& w);
// sqrt(sum w*(x-m)^2 / (sum w - 1)) around the weighted mean; NaN when no pair is left.
double WeightedSD(const Txlist& x, const Txlist& w);
// Standard deviation with divisor m over the m non-missing values; NaN when there are none.
double PopulationSD(const Txlist& x);
// sqrt(sum (x-c)^2 / length(x)) over every entry, missing ones included (they make it NaN).
double RmsDeviation(const Txlist& x, double c);
