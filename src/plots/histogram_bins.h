#pragma once

#include <cstddef>
#include <vector>

#include "session/types.h"

// The three bin-count rules of the histogram and the bin totals. Callers pass finite values only.

// Larger counts are cut to this: one far outlier would otherwise ask for billions of bars.
inline constexpr int kMaxHistogramBins = 10000;

void QuickSort(Txlist& values);  // ascending, in place

int ScottBinCount(const Txlist& values);
int SturgesBinCount(const Txlist& values);
int FreedmanDiaconisBinCount(const Txlist& values);
// The largest of the three.
int HistogramBinCount(const Txlist& values);

// Equal-width bins from the smallest to the largest value.
struct HistogramBins {
  double min = 0.0;
  double width = 0.0;  // 0 when every value is the same
  Txlist totals;       // summed weights per bin
};
// `values` non-empty; `weights` of the same length.
HistogramBins BinTotals(const Txlist& values, const Txlist& weights);
