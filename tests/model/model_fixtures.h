#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "session/session.h"
#include "workspace/registry.h"

namespace model_fixtures {

// Replaces the data table by these columns.
inline void SetTable(Session& session, const std::vector<std::string>& names, const TVal& columns) {
  session.Table = DataTable{};
  session.Table.ObsCount = columns.empty() ? 0 : static_cast<int>(columns[0].size());
  for (std::size_t j = 0; j < names.size(); ++j) {
    const int v = AddVariable(session, names[j]);
    session.Table.Data[v] = columns[j];
  }
}

// A deterministic ordinal data set: y in 1 .. categories from a latent b'x + noise, with
// `predictors` predictors named x1, x2, ...; column 0 is y.
inline TVal OrdinalData(int n, int predictors, int categories, std::uint32_t seed = 7) {
  std::uint64_t state = seed;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  TVal columns(static_cast<std::size_t>(predictors + 1), Txlist(static_cast<std::size_t>(n)));
  for (int i = 0; i < n; ++i) {
    double latent = 0.0;
    for (int j = 1; j <= predictors; ++j) {
      const double x = std::round((uniform() * 4 - 2) * 100) / 100;
      columns[j][i] = x;
      latent += (j % 2 == 0 ? -0.4 : 0.6) * x / j;
    }
    latent += (uniform() + uniform() + uniform() - 1.5) * 1.2;
    int y = 1;
    for (int c = 1; c < categories; ++c)
      if (latent > -1.2 + 2.4 * c / categories) ++y;
    columns[0][i] = y;
  }
  return columns;
}

inline std::vector<std::string> OrdinalNames(int predictors) {
  std::vector<std::string> names{"y"};
  for (int j = 1; j <= predictors; ++j) names.push_back("x" + std::to_string(j));
  return names;
}

// Brings the augmented matrix a = [A | b] (p rows) to diagonal form by Gauss-Jordan elimination
// with row pivoting, so that a[i][p] / a[i][i] solves A x = b: the tests' own solver, independent
// of the program's.
template <class Real>
void EliminateToDiagonal(std::vector<std::vector<Real>>& a) {
  const int p = static_cast<int>(a.size());
  for (int c = 0; c < p; ++c) {
    int pivot = c;
    for (int r = c + 1; r < p; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    for (int r = 0; r < p; ++r) {
      if (r == c) continue;
      const Real f = a[r][c] / a[c][c];
      for (int k = c; k <= p; ++k) a[r][k] -= f * a[c][k];
    }
  }
}

}  // namespace model_fixtures
