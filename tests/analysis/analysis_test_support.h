#pragma once

#include <string>
#include <vector>

#include "console/session.h"
#include "workspace/registry.h"

// The output as the handlers wrote it: WriteOutput's lime colouring of plain cells undone.
inline std::string Plain(std::string document) {
  const std::string lime = "<td style=\"color: lime;\">";
  for (std::size_t pos; (pos = document.find(lime)) != std::string::npos;) document.replace(pos, lime.size(), "<td>");
  return document;
}

// Adds a column to the data table; the first column fixes the number of observations.
inline int AddColumn(Session& s, const std::string& name, const std::vector<double>& values) {
  if (s.Table.VarCount() == 0) s.Table.ObsCount = static_cast<int>(values.size());
  const int v = AddVariable(s, name);
  s.Table.Data[v] = values;
  return v;
}
