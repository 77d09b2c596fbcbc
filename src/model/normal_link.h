#pragma once

#include <cmath>

#include "model/normal_tables.h"

// The four-lane values never cross a real call (everything here is inlined), so the note that
// their calling convention differs between instruction sets does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

// NormalCdf for the innermost loop of the estimation: the same table and the same index rule,
// eight values at a time, inlined. It must agree with NormalCdf bit for bit (tested on a dense
// grid and at the ties).
class NormalLink {
 public:
  static constexpr int kLanes = 8;
  typedef double V __attribute__((vector_size(8 * kLanes)));
  typedef long long Vi __attribute__((vector_size(8 * kLanes)));

  NormalLink() {
    const TVal& table = NormalCdfTable();
    values_ = table[1].data();
    origin_ = table[0][0];
    span_ = table[2][800];
    // (x - origin) / span * 800 equals (x - origin) * (800 / span) exactly when span is a power
    // of two (dividing by it is exact); the grid's span is 8.
    int exponent = 0;
    span_is_power_of_two_ = std::frexp(span_, &exponent) == 0.5;
    scale_ = 800.0 / span_;
  }

  [[gnu::always_inline]] inline V operator()(V x) const {
    const V entry = Entry(x);
    V p;
    for (int lane = 0; lane < kLanes; ++lane) p[lane] = values_[static_cast<int>(entry[lane])];
    return Finish(x, p);
  }

  // The table's entry for each lane, a whole number in 0 .. 800; p = Values()[entry], then Finish.
  [[gnu::always_inline]] inline V Entry(V x) const {
    V v = span_is_power_of_two_ ? (x - origin_) * scale_ : (x - origin_) / span_ * 800.0;
    // Below the grid the first entry, above it the last; NaN lands anywhere and is put back below.
    v = v > 0.0 ? v : V{} + 0.0;
    v = v < 800.0 ? v : V{} + 800.0;
    // Adding and removing 1.5 * 2^52 rounds to the nearest integer, ties to even.
    return (v + kRounder) - kRounder;
  }
  const double* Values() const { return values_; }
  [[gnu::always_inline]] inline V Finish(V x, V p) const {
    const Vi present = x == x;
    return present ? p : V{} + kMissing;
  }

  double operator()(double x) const {
    const V p = (*this)(V{} + x);
    return p[0];
  }

 private:
  static constexpr double kRounder = 6755399441055744.0;
  const double* values_;
  double origin_;
  double span_;
  double scale_;
  bool span_is_power_of_two_;
};
