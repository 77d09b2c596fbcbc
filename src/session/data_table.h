#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/types.h"

// The one data table: columns of doubles over a common set of observations.
// Invariants after every command: Data.size() == VarNames.size(), every column has ObsCount
// values. Names are not unique; lookups return the first match.
struct DataTable {
  std::vector<std::string> VarNames;
  TVal Data;
  int ObsCount = 0;
  // The identity of the rows: advanced by every command that replaces, reorders, drops or adds
  // observations (import, cdrop, cadd, setca, aggr), so that a model can tell whether row i is
  // still the case it copied, whatever the row count says.
  std::uint64_t Generation = 0;

  int VarCount() const { return static_cast<int>(VarNames.size()); }
};

// Index of the first name equal to `name` trimmed (codes <= 32) and ASCII lower-cased; -1 if none.
// Stored names are lower-cased but not trimmed.
int FindName(const std::vector<std::string>& names, std::string_view name);

// The cleaned form of a proposed variable name: seven replacements, then printable ASCII only.
std::string SanitizeName(std::string_view name);

Txlist CopyList(const Txlist& x);
