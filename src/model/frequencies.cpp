#include "model/frequencies.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "model/weight_rule.h"

// std::hash<double> maps 0 and -0 to the same bucket, so hashing agrees with == here.

TTSF DistinctValues(const Txlist& x) {
  TTSF result;
  // A few values (a coded dependent variable, say) are looked up in the list itself, which is
  // several times faster than hashing a million cases; the set takes over past kFewValues.
  constexpr std::size_t kFewValues = 16;
  std::size_t i = 0;
  for (; i < x.size() && result.size() <= kFewValues; ++i) {
    const double value = x[i];
    if (std::isnan(value)) continue;
    const bool seen = std::any_of(result.begin(), result.end(),
                                  [value](const AbsCounterList& entry) { return entry.Value == value; });
    if (!seen) result.push_back({value, 0.0});
  }
  if (i == x.size()) return result;
  std::unordered_set<double> seen;
  for (const auto& entry : result) seen.insert(entry.Value);
  for (; i < x.size(); ++i) {
    const double value = x[i];
    if (std::isnan(value)) continue;
    if (seen.insert(value).second) result.push_back({value, 0.0});
  }
  return result;
}

TTSF SortDistinct(const TTSF& list) {
  if (list.size() <= 1) return list;
  Txlist values;
  values.reserve(list.size());
  for (const auto& entry : list)
    if (!std::isnan(entry.Value)) values.push_back(entry.Value);
  // Stable, so among equal values (0 and -0) the first in the list is the one kept.
  std::stable_sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  TTSF result;
  result.reserve(list.size());
  for (double value : values) result.push_back({value, 0.0});
  // Past the last distinct value the search for a larger one falls back to the maximum.
  const double maximum = values.empty() ? kMissing : values.back();
  while (result.size() < list.size()) result.push_back({maximum, 0.0});
  return result;
}

TTSF CountFrequencies(const TTSF& list, const Txlist& x) {
  std::unordered_map<double, double> counts;
  for (double value : x)
    if (!std::isnan(value)) counts[value] += 1.0;
  TTSF result;
  result.reserve(list.size());
  for (const auto& entry : list) {
    const auto found = counts.find(entry.Value);
    result.push_back({entry.Value, found == counts.end() ? 0.0 : found->second});
  }
  return result;
}

TTSF WeightedFrequencies(const TTSF& list, const Txlist& x, const Txlist& w) {
  const bool weighted = WeightsApply(x, w);
  // Sums run in position order, as a scan over x per value would add them.
  std::unordered_map<double, double> sums;
  for (std::size_t j = 0; j < x.size(); ++j) {
    const double weight = WeightAt(w, weighted, j);
    if (std::isnan(x[j]) || std::isnan(weight)) continue;
    sums[x[j]] += weight;
  }
  TTSF result;
  for (const auto& entry : list) {
    const auto found = sums.find(entry.Value);
    const double count = found == sums.end() ? 0.0 : found->second;
    if (count > 0) result.push_back({entry.Value, count});
  }
  if (result.empty()) result.push_back({kMissing, kMissing});
  return result;
}

std::unordered_map<double, double> MidRanks(const TTSF& table) {
  std::unordered_map<double, double> mid_rank;
  double passed = 0.0;
  for (const auto& entry : table) {
    mid_rank.emplace(entry.Value, passed + (entry.Count + 1.0) / 2.0);
    passed += entry.Count;
  }
  return mid_rank;
}
