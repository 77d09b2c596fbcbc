#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "console/session.h"
#include "workspace/registry.h"

// Small tables for the data preparation and analysis tests, built straight into the session.
namespace prep_test {

inline constexpr double NaN = kMissing;

using Columns = std::vector<std::pair<std::string, Txlist>>;

// Replaces the table by the given columns (all of one length).
inline void SetTable(Session& session, const Columns& columns) {
  session.Table = DataTable{};
  session.Table.ObsCount = columns.empty() ? 0 : static_cast<int>(columns.front().second.size());
  for (const auto& [name, values] : columns) session.Table.Data[AddVariable(session, name)] = values;
}

// Weighting on by `name`, as weightby leaves it.
inline void WeightBy(Session& session, const std::string& name) {
  session.Weighting.WeightingOn = true;
  session.Weighting.WeightVarName = name;
  session.Weighting.WeightVar = FindVariable(session, name);
}

inline const Txlist& Column(const Session& session, const std::string& name) {
  static const Txlist kNone;
  const int v = FindVariable(session, name);
  return v < 0 ? kNone : session.Table.Data[v];
}

// Equal values, NaN equal to NaN; a tolerance for the few results that are sums of quotients.
inline bool SameValues(const Txlist& a, const Txlist& b, double tolerance = 0.0) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i]) != std::isnan(b[i])) return false;
    if (!std::isnan(a[i]) && std::fabs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

inline std::string Show(const Txlist& values) {
  std::string text = "[";
  for (const double v : values) text += (text.size() > 1 ? ", " : "") + std::to_string(v);
  return text + "]";
}

// The output without the lime colouring of plain cells, so expectations read like the fragments.
inline std::string Plain(std::string text) {
  const std::string lime = "<td style=\"color: lime;\">";
  for (std::size_t pos; (pos = text.find(lime)) != std::string::npos;) text.replace(pos, lime.size(), "<td>");
  return text;
}

}  // namespace prep_test
