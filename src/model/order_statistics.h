#pragma once

#include "session/types.h"

struct Session;

// Sorting with positions, the empirical distribution function and quantiles.

// Row 0: the non-missing values ascending; row 1: their positions 1, 2, 3, ... as doubles. Ties
// keep their order in x and get consecutive positions (no averaging). One trailing slot per
// missing value holds 0 in both rows.
TVal RankSort(const Txlist& x);

// (number of non-missing values not above v) / length(x), missing values counted in the length.
// NaN when nothing qualifies, except that an x with missing values gives 0 for v >= 0 (their
// sorted slots hold the value 0). Returns 0 at once while `skip_bootstrap` is set: internal quick
// estimates ask for no intervals.
double EmpiricalCdf(const Txlist& x, double v, bool skip_bootstrap);
double EmpiricalCdf(const Session& session, const Txlist& x, double v);  // reads SkipBootstrap

// Unweighted p-quantile of x (callers pass no missing values): when n*p is a whole number k the
// mean of the k-th and (k+1)-th smallest values (only the one that exists at the ends), otherwise
// the ceil(n*p)-th smallest. NaN for p NaN or outside [0, 1]. Returns 0 at once while
// `skip_bootstrap` is set.
double Quantile(const Txlist& x, double p, bool skip_bootstrap);
double Quantile(const Session& session, const Txlist& x, double p);  // reads SkipBootstrap

// Weighted p-quantile over the ascending weighted frequency table of the pairs without NaN: an
// exact hit of a cumulative share averages the two neighbouring values, and a value whose weight
// is at most 1.5 is averaged with the value below it. p >= 1 gives the largest value; NaN for p
// NaN or no pair. Weight rule: w of another length than x means all weights 1.
double WeightedQuantile(const Txlist& x, const Txlist& w, double p);
