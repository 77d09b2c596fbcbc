#pragma once

#include "model/normal_tables.h"

// The four-lane values never cross a real call (everything here is inlined), so the note that
// their calling convention differs between instruction sets does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

// NormalCdf for the innermost loop of the estimation: the same table and the same index rule,
// four values at a time, inlined. It must agree with NormalCdf bit for bit (tested on a dense
// grid and at the ties).
class NormalLink {
 public:
  typedef double V4 __attribute__((vector_size(32)));
  typedef long long V4i __attribute__((vector_size(32)));

  NormalLink() {
    const TVal& table = NormalCdfTable();
    values_ = table[1].data();
    origin_ = table[0][0];
    span_ = table[2][800];
  }

  [[gnu::always_inline]] inline V4 operator()(V4 x) const {
    V4 v = (x - origin_) / span_ * 800.0;
    // Below the grid the first entry, above it the last; NaN lands anywhere and is put back below.
    v = v > 0.0 ? v : V4{} + 0.0;
    v = v < 800.0 ? v : V4{} + 800.0;
    // Adding and removing 1.5 * 2^52 rounds to the nearest integer, ties to even.
    const V4 rounded = (v + kRounder) - kRounder;
    V4 p = {values_[static_cast<int>(rounded[0])], values_[static_cast<int>(rounded[1])],
            values_[static_cast<int>(rounded[2])], values_[static_cast<int>(rounded[3])]};
    const V4i present = x == x;
    return present ? p : V4{} + kMissing;
  }

  double operator()(double x) const {
    const V4 p = (*this)(V4{x, x, x, x});
    return p[0];
  }

 private:
  static constexpr double kRounder = 6755399441055744.0;
  const double* values_;
  double origin_;
  double span_;
};
