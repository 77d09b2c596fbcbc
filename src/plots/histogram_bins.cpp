#include "plots/histogram_bins.h"

#include <algorithm>
#include <cmath>

#include "model/moments.h"

namespace {

// Rounds a count up and keeps it in 1 .. kMaxHistogramBins; NaN (a zero spread over a zero
// width) becomes 1. Converting an out-of-range double to int would be undefined.
int CountFromRatio(double ratio) {
  const double count = std::ceil(ratio);
  if (!(count >= 1.0)) return 1;
  if (count >= kMaxHistogramBins) return kMaxHistogramBins;
  return static_cast<int>(count);
}

}  // namespace

void QuickSort(Txlist& values) { std::sort(values.begin(), values.end()); }

int ScottBinCount(const Txlist& values) {
  const std::size_t n = values.size();
  if (n < 2) return 1;
  Txlist sorted = values;
  QuickSort(sorted);
  // The root mean square about zero, not the deviation about the mean: that is the rule's form.
  const double sigma = RmsDeviation(sorted, 0.0);
  const double width = 3.5 * sigma / std::cbrt(static_cast<double>(n));
  return CountFromRatio((sorted.back() - sorted.front()) / width);
}

int SturgesBinCount(const Txlist& values) {
  if (values.empty()) return 1;
  return CountFromRatio(1.0 + 3.322 * std::log(static_cast<double>(values.size())));
}

int FreedmanDiaconisBinCount(const Txlist& values) {
  const std::size_t n = values.size();
  if (n < 2) return 1;
  Txlist sorted = values;
  QuickSort(sorted);
  const double iqr = sorted[(3 * n) / 4] - sorted[n / 4];
  if (iqr == 0.0) return 1;
  const double width = 2.0 * iqr / std::cbrt(static_cast<double>(n));
  return CountFromRatio((sorted[n - 1] - sorted[0]) / width);
}

int HistogramBinCount(const Txlist& values) {
  return std::max({ScottBinCount(values), SturgesBinCount(values), FreedmanDiaconisBinCount(values)});
}

HistogramBins BinTotals(const Txlist& values, const Txlist& weights) {
  const int k = HistogramBinCount(values);
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  HistogramBins bins;
  bins.min = *low;
  bins.width = (*high - *low) / k;
  bins.totals.assign(static_cast<std::size_t>(k), 0.0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::size_t b = 0;
    // Equal values have width 0 and all go into bin 0, without computing 0/0.
    if (bins.width != 0.0) {
      const double position = (values[i] - bins.min) / bins.width;
      // The maximum lands on k; a spread beyond the double range gives NaN. Both go last.
      b = position < k ? static_cast<std::size_t>(position) : static_cast<std::size_t>(k - 1);
    }
    bins.totals[b] += weights[i];
  }
  return bins;
}
