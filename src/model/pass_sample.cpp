#include "model/pass_sample.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLanes = 8;
constexpr std::uint32_t kLargestPackedCount = 127;

// A packed response of 0 must come back as the same zero.
bool IsPositiveZero(double v) { return v == 0.0 && !std::signbit(v); }

// Calls f(t) for each column of comparison u in stacked order; a run of consecutive columns (as
// stacking makes them) without reading the list.
template <class F>
[[gnu::always_inline]] inline void ForEachColumn(const StackedProblem& problem, int u, F&& f) {
  const std::vector<int>& columns = problem.ColumnsOf[u];
  if (!columns.empty() && columns.back() - columns.front() + 1 == static_cast<int>(columns.size())) {
    for (int t = columns.front(), last = columns.back(); t <= last; ++t) f(t);
  } else {
    for (int t : columns) f(t);
  }
}

}  // namespace

StackedProblem ReadStackedData(const TVal& stacked, int predictor_count, int comparison_count) {
  const int columns = stacked.empty() ? 0 : static_cast<int>(stacked[0].size());
  StackedProblem problem;
  problem.PredictorCount = predictor_count;
  problem.ComparisonCount = comparison_count;
  problem.Columns = columns;
  problem.ColumnsOf.assign(static_cast<std::size_t>(comparison_count), {});
  if (stacked.empty()) return problem;
  const int k = predictor_count + 1;  // row of the constant
  problem.Y = stacked[0].data();
  problem.W = stacked[static_cast<std::size_t>(k + comparison_count)].data();
  for (int j = 0; j < predictor_count; ++j) problem.X.push_back(stacked[static_cast<std::size_t>(j + 1)].data());
  bool binary_unweighted = true;
  for (int t = 0; t < columns; ++t) {
    int u = 0;
    for (int c = 1; c < comparison_count; ++c)
      if (stacked[static_cast<std::size_t>(k + c)][t] == 1.0) u = c;
    problem.ColumnsOf[u].push_back(t);
    binary_unweighted =
        binary_unweighted && problem.W[t] == 1.0 && (problem.Y[t] == 1.0 || IsPositiveZero(problem.Y[t]));
  }
  problem.BinaryUnweighted = binary_unweighted;
  if (binary_unweighted) {
    problem.Response.resize(static_cast<std::size_t>(columns));
    for (int t = 0; t < columns; ++t) problem.Response[t] = problem.Y[t] == 1.0;
  }
  return problem;
}

void PassCounts::Clear() {
  std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
  beyond_.clear();
}

std::uint32_t PassCounts::Beyond(int column) const {
  const auto listed = std::count(beyond_.begin(), beyond_.end(), static_cast<std::uint32_t>(column));
  return kSaturated + static_cast<std::uint32_t>(listed);
}

void BuildPassSample(const StackedProblem& problem, const PassCounts& counts, PassSample& sample, SampleLayout layout) {
  const int kp = problem.PredictorCount;
  const int comparisons = problem.ComparisonCount;
  const std::uint8_t* const bytes = counts.Bytes();
  std::vector<int>& start = sample.GroupStart;
  start.assign(static_cast<std::size_t>(comparisons + 1), 0);
  std::vector<int> group_drawn(static_cast<std::size_t>(comparisons));
  std::uint8_t largest = 0;  // more than kLargestPackedCount: the counts do not fit the packed layout
  int padded = 0;
  for (int u = 0; u < comparisons; ++u) {
    start[u] = padded;
    int drawn = 0;
    ForEachColumn(problem, u, [&](int t) {
      drawn += bytes[t] != 0;
      largest = std::max(largest, bytes[t]);
    });
    group_drawn[u] = drawn;
    padded += (drawn + kLanes - 1) / kLanes * kLanes;
  }
  start[comparisons] = padded;
  // Spare columns at the end: the copy below writes every column where the next drawn one goes
  // and moves on only past a drawn one (a third of the columns is not drawn, at random, and a
  // branch on it would miss often), so the last group's undrawn columns may land there. Eight of
  // them keep every row on whole cache lines.
  sample.Stride = padded + kLanes;
  sample.Packed = layout == SampleLayout::Compact && problem.BinaryUnweighted && largest <= kLargestPackedCount;

  // Every element is written below, so growing needs no zeros first.
  const auto size = static_cast<std::size_t>(sample.Stride);
  sample.X.resize(static_cast<std::size_t>(kp) * size);
  if (sample.Packed) {
    sample.Code.resize(size);
  } else {
    sample.Y.resize(size);
    sample.Weight.resize(size);
  }
  std::vector<double*> to(static_cast<std::size_t>(kp));
  for (int j = 0; j < kp; ++j) to[j] = sample.X.data() + static_cast<std::size_t>(j) * size;
  for (int u = 0; u < comparisons; ++u) {
    int pos = start[u];
    if (sample.Packed) {
      ForEachColumn(problem, u, [&](int t) {
        for (int j = 0; j < kp; ++j) to[j][pos] = problem.X[j][t];
        sample.Code[pos] = static_cast<std::uint8_t>(2 * bytes[t] + problem.Response[t]);
        pos += bytes[t] != 0;
      });
    } else {
      ForEachColumn(problem, u, [&](int t) {
        for (int j = 0; j < kp; ++j) to[j][pos] = problem.X[j][t];
        sample.Y[pos] = problem.Y[t];
        sample.Weight[pos] = problem.W[t] * counts[t];
        pos += bytes[t] != 0;
      });
    }
    // Weightless padding.
    for (pos = start[u] + group_drawn[u]; pos < start[u + 1]; ++pos) {
      for (int j = 0; j < kp; ++j) to[j][pos] = 0.0;
      if (sample.Packed) {
        sample.Code[pos] = 0;
      } else {
        sample.Y[pos] = 0.0;
        sample.Weight[pos] = 0.0;
      }
    }
  }
}
