/*
 * Inverts by applying each column operation alike to the working copy w and to r, which starts as
 * the identity, so w stays the input times r and r is the inverse once w is the identity. The
 * first sweep clears each row right of its diagonal, the second scales each column to a unit
 * diagonal, the third clears below the diagonal.
 */
#include "model/matrix_inverse.h"

#include <utility>

MatrixInversion InvertMatrix(const TVal& a) {
  const std::size_t n = a.size();
  MatrixInversion inversion;
  TVal& w = inversion.Result;  // the working copy; becomes the result only on failure
  w = a;
  for (const auto& row : w)
    if (row.size() != n) {
      inversion.MatrixInvertible = false;
      return inversion;
    }
  TVal r(n, Txlist(n, 0.0));
  for (std::size_t i = 0; i < n; ++i) r[i][i] = 1.0;

  auto fail = [&inversion] {
    inversion.MatrixInvertible = false;
    return inversion;
  };

  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t c = i + 1; c < n; ++c) {
      if (w[i][i] == 0) return fail();
      const long double f = static_cast<long double>(w[i][c]) / w[i][i];
      for (std::size_t row = 0; row < n; ++row) {
        w[row][c] = static_cast<double>(w[row][c] - w[row][i] * f);
        // The last column's diagonal is not checked here but in the scaling step.
        if (row == c && w[row][c] == 0 && i + 2 < n) return fail();
        r[row][c] = static_cast<double>(r[row][c] - r[row][i] * f);
      }
    }
  }
  for (std::size_t c = 0; c < n; ++c) {
    const double d = w[c][c];
    if (d == 0) return fail();
    for (std::size_t row = 0; row < n; ++row) {
      w[row][c] /= d;
      r[row][c] /= d;
    }
  }
  for (std::size_t c = 0; c + 1 < n; ++c) {
    for (std::size_t j = c + 1; j < n; ++j) {
      const long double f = w[j][c];
      for (std::size_t row = 0; row < n; ++row) {
        w[row][c] = static_cast<double>(w[row][c] - w[row][j] * f);
        r[row][c] = static_cast<double>(r[row][c] - r[row][j] * f);
      }
    }
  }
  inversion.Result = std::move(r);
  return inversion;
}
