#pragma once

#include <string>
#include <vector>

#include "session/session.h"
#include "table_fixture.h"
#include "workspace/registry.h"

using prep_test::Plain;

// Adds a column to the data table; the first column fixes the number of observations.
inline int AddColumn(Session& s, const std::string& name, const std::vector<double>& values) {
  if (s.Table.VarCount() == 0) s.Table.ObsCount = static_cast<int>(values.size());
  const int v = AddVariable(s, name);
  s.Table.Data[v] = values;
  return v;
}
