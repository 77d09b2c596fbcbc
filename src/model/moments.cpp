/*
 * Computes moments from pairs of value and weight: SumPairs applies the weight rule through
 * WeightsApply and WeightAt, skips a position whose value or weight is missing, and returns the
 * weight total and weighted sum that the mean and the sum use; WeightedSD repeats that pass around
 * the mean. PopulationSD and RmsDeviation take no weights.
 */
#include "model/moments.h"

#include <cmath>

#include "model/weight_rule.h"

namespace {

struct WeightedSums {
  double weight = 0.0;
  double product = 0.0;
};

WeightedSums SumPairs(const Txlist& x, const Txlist& w) {
  const bool weighted = WeightsApply(x, w);
  WeightedSums sums;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double weight = WeightAt(w, weighted, i);
    if (std::isnan(x[i]) || std::isnan(weight)) continue;
    sums.weight += weight;
    sums.product += x[i] * weight;
  }
  return sums;
}

}  // namespace

double WeightedMean(const Txlist& x, const Txlist& w) {
  const WeightedSums sums = SumPairs(x, w);
  return sums.product / sums.weight;  // 0/0 = NaN without pairs
}

double WeightedSum(const Txlist& x, const Txlist& w) { return SumPairs(x, w).product; }

double WeightedSD(const Txlist& x, const Txlist& w) {
  const double mean = WeightedMean(x, w);
  // Without pairs the formula gives sqrt(0 / -1) = -0; the moments of nothing are missing.
  if (std::isnan(mean)) return kMissing;
  const bool weighted = WeightsApply(x, w);
  double weight_sum = 0.0, squares = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double weight = WeightAt(w, weighted, i);
    if (std::isnan(x[i]) || std::isnan(weight)) continue;
    weight_sum += weight;
    const double deviation = x[i] - mean;
    squares += weight * (deviation * deviation);
  }
  // Weights act as frequencies in the divisor: weights 2 and 3 on 1 and 6 give mean 4, squares 18
  // + 12 = 30 and SD sqrt(30/4) ≈ 2.74.
  return std::sqrt(squares / (weight_sum - 1));
}

double PopulationSD(const Txlist& x) {
  double sum = 0.0;
  double count = 0.0;
  for (double value : x)
    if (!std::isnan(value)) {
      sum += value;
      count += 1.0;
    }
  const double mean = sum / count;
  double squares = 0.0;
  for (double value : x)
    if (!std::isnan(value)) squares += (value - mean) * (value - mean);
  // Divides by the count, not count − 1: 1 and 3 give sqrt(2/2) = 1.
  return std::sqrt(squares / count);
}

double RmsDeviation(const Txlist& x, double c) {
  double squares = 0.0;
  for (double value : x) squares += (value - c) * (value - c);
  return std::sqrt(squares / static_cast<double>(x.size()));
}
