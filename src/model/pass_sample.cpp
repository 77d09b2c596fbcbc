#include "model/pass_sample.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLanes = 8;
constexpr std::uint32_t kLargestPackedCount = 127;

// A packed response of 0 must come back as the same zero.
bool IsPositiveZero(double v) { return v == 0.0 && !std::signbit(v); }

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

  // The drawn columns of each group in order, written without a branch per column (a third of
  // the columns is not drawn, at random); a byte that is 0 or more than kLargestPackedCount
  // tells whether the counts fit the packed layout.
  std::vector<int>& drawn = sample.Drawn;
  drawn.resize(static_cast<std::size_t>(problem.Columns) + static_cast<std::size_t>(comparisons) * kLanes + 1);
  std::vector<int> group_drawn(static_cast<std::size_t>(comparisons));
  std::uint8_t largest = 0;
  int pos = 0;
  for (int u = 0; u < comparisons; ++u) {
    start[u] = pos;
    const int first = pos;
    for (int t : problem.ColumnsOf[u]) {
      const std::uint8_t count = bytes[t];
      drawn[pos] = t;
      pos += count != 0;
      largest = std::max(largest, count);
    }
    group_drawn[u] = pos - first;
    for (; (pos - first) % kLanes != 0; ++pos) drawn[pos] = -1;
  }
  const int padded = pos;
  start[comparisons] = padded;
  sample.Stride = padded;
  sample.Packed = layout == SampleLayout::Compact && problem.BinaryUnweighted && largest <= kLargestPackedCount;

  // Every element is written below, so growing needs no zeros first. The predictors are copied
  // together, one column after the other, so that each list of drawn columns is read once.
  sample.X.resize(static_cast<std::size_t>(kp) * padded);
  if (sample.Packed) {
    sample.Code.resize(static_cast<std::size_t>(padded));
  } else {
    sample.Y.resize(static_cast<std::size_t>(padded));
    sample.Weight.resize(static_cast<std::size_t>(padded));
  }
  std::vector<double*> to(static_cast<std::size_t>(kp));
  for (int j = 0; j < kp; ++j) to[j] = sample.X.data() + static_cast<std::size_t>(j) * padded;
  for (int u = 0; u < comparisons; ++u) {
    const int end = start[u] + group_drawn[u];
    for (int p = start[u]; p < end; ++p) {
      const int t = drawn[p];
      for (int j = 0; j < kp; ++j) to[j][p] = problem.X[j][t];
    }
    if (sample.Packed) {
      for (int p = start[u]; p < end; ++p) {
        const int t = drawn[p];
        sample.Code[p] = static_cast<std::uint8_t>(2 * bytes[t] + (problem.Y[t] == 1.0));
      }
    } else {
      for (int p = start[u]; p < end; ++p) {
        const int t = drawn[p];
        sample.Y[p] = problem.Y[t];
        sample.Weight[p] = problem.W[t] * counts[t];
      }
    }
    // Weightless padding.
    for (int p = end; p < start[u + 1]; ++p) {
      for (int j = 0; j < kp; ++j) to[j][p] = 0.0;
      if (sample.Packed) {
        sample.Code[p] = 0;
      } else {
        sample.Y[p] = 0.0;
        sample.Weight[p] = 0.0;
      }
    }
  }
}
