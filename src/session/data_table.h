#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/types.h"

// A value's label, as survey files carry them: 1 "none", 2 "some".
struct ValueLabel {
  double Value = 0.0;
  std::string Text;
};
// Ascending by value, one text per value.
using ValueLabels = std::vector<ValueLabel>;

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
  // Labels[v] belongs to VarNames[v]. The list may be shorter than the table: a variable beyond
  // its end (every new one) has no labels. Whatever drops or reorders variables moves these too.
  std::vector<ValueLabels> Labels;

  int VarCount() const { return static_cast<int>(VarNames.size()); }
  const ValueLabels& LabelsOf(int v) const;
  void SetLabels(int v, ValueLabels labels);
};

// The label of `value`, or nullptr.
const std::string* FindLabel(const ValueLabels& labels, double value);

// Adds or replaces the label of `value`, keeping the list ascending.
void PutLabel(ValueLabels& labels, double value, std::string text);

// The number text of `value` (with at most `digits` significant digits) followed by its label in
// parentheses, "2 (some)"; the number text alone when the value has no label.
std::string LabelledNumber(double value, char decimal_separator, const ValueLabels& labels, int digits = 15);

// Index of the first name equal to `name` trimmed (codes <= 32) and ASCII lower-cased; -1 if none.
// Stored names are lower-cased but not trimmed.
int FindName(const std::vector<std::string>& names, std::string_view name);

// The cleaned form of a proposed variable name: seven replacements, then printable ASCII only.
std::string SanitizeName(std::string_view name);

Txlist CopyList(const Txlist& x);
