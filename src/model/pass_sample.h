#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "session/types.h"

// The stacked comparisons as the solver reads them. Column t of the stacked data set belongs to
// comparison u (0 .. C-2); its linear predictor is the predictors' terms plus the constant plus,
// for u > 0, the coefficient of the comparison's indicator. Coefficients: the K-1 predictors,
// the constant, the C-2 indicators. The rows point into the stacked data set, which must outlive
// the problem.
struct StackedProblem {
  int PredictorCount = 0;                   // K - 1
  int ComparisonCount = 0;                  // C - 1
  int Columns = 0;                          // m
  std::vector<const double*> X;             // [predictor][column]
  const double* Y = nullptr;                // 0 or 1
  const double* W = nullptr;                // case weights
  std::vector<std::vector<int>> ColumnsOf;  // per comparison, its columns in stacked order
  bool BinaryUnweighted = false;            // every weight is 1 and every response 0 or 1
  std::vector<std::uint8_t> Response;       // where BinaryUnweighted: Y as bytes

  int CoefficientCount() const { return PredictorCount + ComparisonCount; }
};

// Reads the stacked data set of ESTIMATE ([K + C][m]: response, predictors, constant, indicators,
// weight).
StackedProblem ReadStackedData(const TVal& stacked, int predictor_count, int comparison_count);

// How often each stacked column was drawn in one pass. A byte per column keeps the counts of a
// million columns in a core's cache while they are drawn; the draws past 255 of a column are
// listed aside (a column drawn that often is all but impossible, but the count must be exact).
class PassCounts {
 public:
  explicit PassCounts(int columns = 0) : bytes_(static_cast<std::size_t>(columns), 0) {}

  void Add(std::uint32_t column) {
    std::uint8_t& count = bytes_[column];
    if (count == kSaturated)
      beyond_.push_back(column);
    else
      ++count;
  }
  std::uint32_t operator[](int column) const {
    const std::uint8_t count = bytes_[static_cast<std::size_t>(column)];
    return count == kSaturated ? Beyond(column) : count;
  }
  // Zero for a column not drawn; the exact count needs operator[] when it is kSaturated.
  const std::uint8_t* Bytes() const { return bytes_.data(); }
  // Every count back to zero.
  void Clear();

  static constexpr std::uint8_t kSaturated = 255;

 private:
  std::uint32_t Beyond(int column) const;

  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint32_t> beyond_;
};

// Storage on whole cache lines: with a row length that is a multiple of eight, every load of
// eight doubles reads one line, not two.
template <class T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};
  CacheLineAllocator() = default;
  template <class U>
  CacheLineAllocator(const CacheLineAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
  void deallocate(T* p, std::size_t) { ::operator delete(p, kAlignment); }
  friend bool operator==(const CacheLineAllocator&, const CacheLineAllocator&) { return true; }
};

// One pass's sample, the working set of its iterations: every drawn column once, weighted by its
// case weight times the number of times it was drawn, grouped by comparison. Each group is padded
// with weightless columns to a multiple of 8 so that eight columns are handled at once.
//
// The iterations stream the whole sample from memory once each, so its size is their cost. Where
// every case weight is 1 and no column was drawn more than 127 times, the response and the weight
// (the count) share a byte (Code = 2 * count + y): 41 bytes a column with 5 predictors in place
// of 56. The solver turns both into the same doubles either way.
struct PassSample {
  int Stride = 0;                                     // padded column count and eight more (unused)
  std::vector<int> GroupStart;                        // C entries: start of each comparison's group, then the end
  bool Packed = false;                                // Code holds response and weight; else Y and Weight do
  std::vector<double, CacheLineAllocator<double>> X;  // [predictor * Stride + column]
  std::vector<double, CacheLineAllocator<double>> Y, Weight;
  std::vector<std::uint8_t, CacheLineAllocator<std::uint8_t>> Code;
};

// How a pass's sample stores response and weight: packed where it can, or always apart.
enum class SampleLayout { Compact, Wide };

void BuildPassSample(const StackedProblem& problem, const PassCounts& counts, PassSample& sample,
                     SampleLayout layout = SampleLayout::Compact);
