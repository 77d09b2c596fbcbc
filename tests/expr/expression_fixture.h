#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "session/types.h"
#include "test_session.h"

// A small data table typed in place: columns by name, all of the same length.
inline void SetTable(Session& session, const std::vector<std::pair<std::string, Txlist>>& columns) {
  session.Table = DataTable{};
  session.Table.ObsCount = columns.empty() ? 0 : static_cast<int>(columns.front().second.size());
  for (const auto& [name, values] : columns) {
    session.Table.VarNames.push_back(name);
    session.Table.Data.push_back(values);
  }
}

inline bool SameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

inline const double kNan = std::nan("");
