#include "model/order_statistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/frequencies.h"
#include "model/weight_rule.h"
#include "session/session.h"

namespace {

Txlist PresentValues(const Txlist& x) {
  Txlist values;
  values.reserve(x.size());
  for (double value : x)
    if (!std::isnan(value)) values.push_back(value);
  return values;
}

// The sorted lists carry each distinct value as first met in x; that matters only for 0 and -0.
double AsFirstMet(const Txlist& x, double value) {
  if (value != 0) return value;
  for (double entry : x)
    if (entry == 0) return entry;
  return value;
}

}  // namespace

TVal RankSort(const Txlist& x) {
  std::vector<std::pair<double, std::size_t>> present;
  present.reserve(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!std::isnan(x[i])) present.emplace_back(x[i], i);
  // Equal values stay in index order: ties get consecutive positions as they stand in x.
  std::sort(present.begin(), present.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
  });
  TVal result(2, Txlist(x.size(), 0.0));
  double run_value = 0.0;
  for (std::size_t k = 0; k < present.size(); ++k) {
    if (k == 0 || present[k].first != run_value) run_value = present[k].first;
    result[0][k] = run_value;
    result[1][k] = static_cast<double>(k + 1);
  }
  return result;
}

double EmpiricalCdf(const Txlist& x, double v, bool skip_bootstrap) {
  if (skip_bootstrap) return 0.0;
  // The largest qualifying position of the sorted values is the number of values not above v.
  std::size_t below = 0;
  bool has_missing = false;
  for (double value : x) {
    if (std::isnan(value))
      has_missing = true;
    else if (value <= v)
      ++below;
  }
  if (below > 0) return static_cast<double>(below) / static_cast<double>(x.size());
  if (has_missing && 0.0 <= v) return 0.0;
  return kMissing;
}

double EmpiricalCdf(const Session& session, const Txlist& x, double v) {
  return EmpiricalCdf(x, v, session.SkipBootstrap);
}

double Quantile(const Txlist& x, double p, bool skip_bootstrap) {
  if (skip_bootstrap) return 0.0;
  if (std::isnan(p)) return kMissing;
  const double n = static_cast<double>(x.size());
  const double np = n * p;
  // Sorted slot k (1-based; 0 for the slots of missing values) gets a mark for k = floor(n*p + 1)
  // and one for k = n*p; the slots with exactly one mark are averaged (smallest and largest).
  const double next = std::floor(np + 1);
  double marked[2];
  int marks = 0;
  if (next != np) marked[marks++] = next;
  if (np == std::floor(np) && np != next) marked[marks++] = np;

  Txlist values = PresentValues(x);
  const double present = static_cast<double>(values.size());
  const bool has_missing = values.size() < x.size();
  Txlist selected;
  std::sort(marked, marked + marks);
  // Descending k: after a partition at k the smaller ones lie in front of it.
  auto end = values.end();
  for (int m = marks - 1; m >= 0; --m) {
    const double k = marked[m];
    if (k == 0 && has_missing) {
      selected.push_back(0.0);
    } else if (k >= 1 && k <= present) {
      const auto nth = values.begin() + static_cast<std::ptrdiff_t>(k - 1);
      std::nth_element(values.begin(), nth, end);
      selected.push_back(AsFirstMet(x, *nth));
      end = nth;
    }
  }
  if (selected.empty()) return kMissing;
  const auto [low, high] = std::minmax_element(selected.begin(), selected.end());
  return (*low + *high) / 2;
}

double Quantile(const Session& session, const Txlist& x, double p) { return Quantile(x, p, session.SkipBootstrap); }

double WeightedQuantile(const Txlist& x, const Txlist& w, double p) {
  if (std::isnan(p)) return kMissing;
  const bool weighted = WeightsApply(x, w);
  Txlist kept_x, kept_w;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double weight = WeightAt(w, weighted, i);
    if (std::isnan(x[i]) || std::isnan(weight)) continue;
    kept_x.push_back(x[i]);
    kept_w.push_back(weight);
  }
  if (kept_x.empty()) return kMissing;
  const TTSF table = WeightedFrequencies(SortDistinct(DistinctValues(kept_x)), kept_x, kept_w);
  const std::size_t n = table.size();
  if (p >= 1) return table[n - 1].Value;
  double total = 0.0;
  for (const auto& entry : table) total += entry.Count;
  double low = table[0].Value;
  double low_share = 0.0;
  double running = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    running += table[i].Count;
    const double share = running / total;
    if (i == 0) low_share = share;
    if (p >= share) {
      low = table[i].Value;
      low_share = share;
      continue;
    }
    if (p > low_share && table[i].Count > 1.5) return table[i].Value;
    return (low + table[i].Value) / 2;
  }
  return table[n - 1].Value;
}
