#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "session/types.h"

struct Session;

// "xlc stub inputs [/Q:q]": density classes of the complete cases. The inputs are standardised,
// cases compared by Manhattan distance, dense cases chosen as centres and every case given the
// nearest centre within the radius (the q-quantile of the pairwise distances). Writes stub
// (class number, 0 when unassigned) and a dummy stub.k for each class holding at least 5 % of
// the weight.
void XlcCommand(Session& session);

// The p-quantile of `values` with the rule of Quantile, found by selection in place (the order of
// `values` is lost) so that the quadratic list of pairwise distances needs no second copy.
double SelectQuantile(Txlist& values, double p);

// Class (1-based in order of the centres, 0 = none within the radius) of each of the n cases
// whose standardised inputs stand case by case in z (n * inputs values). The work is quadratic
// in n; between_rows is called after each case's row of every pass, to keep a window alive.
std::vector<int> DensityClasses(
    const std::vector<double>& z, std::size_t inputs, double q, const std::function<void()>& between_rows = [] {});

// Bytes that DensityClasses needs for n cases: the list of the n(n-1)/2 pairwise distances
// dominates.
std::size_t DensityClassesBytes(std::size_t n, std::size_t inputs);
