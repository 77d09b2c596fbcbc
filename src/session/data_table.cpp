/*
 * Serves the data table's helpers. They read and store per-variable value labels kept in ascending
 * value order, look up labels by exact value, format labelled numbers, find variable names, and
 * clean proposed names.
 */
#include "session/data_table.h"

#include <algorithm>

#include "session/number_text.h"
#include "session/word_rules.h"

const ValueLabels& DataTable::LabelsOf(int v) const {
  // Any index without a stored list, negative or past the end, gets one shared empty list.
  static const ValueLabels kNone;
  return v >= 0 && static_cast<std::size_t>(v) < Labels.size() ? Labels[static_cast<std::size_t>(v)] : kNone;
}

void DataTable::SetLabels(int v, ValueLabels labels) {
  if (v < 0) return;
  if (Labels.size() <= static_cast<std::size_t>(v)) {
    // Clearing the labels of a variable past the list's end leaves the list short rather than
    // padding it.
    if (labels.empty()) return;
    Labels.resize(static_cast<std::size_t>(v) + 1);
  }
  Labels[static_cast<std::size_t>(v)] = std::move(labels);
}

const std::string* FindLabel(const ValueLabels& labels, double value) {
  // The binary search needs the ascending order that PutLabel keeps.
  const auto found = std::lower_bound(labels.begin(), labels.end(), value,
                                      [](const ValueLabel& label, double v) { return label.Value < v; });
  // The match is exact, so a NaN value never has a label.
  return found != labels.end() && found->Value == value ? &found->Text : nullptr;
}

void PutLabel(ValueLabels& labels, double value, std::string text) {
  const auto found = std::lower_bound(labels.begin(), labels.end(), value,
                                      [](const ValueLabel& label, double v) { return label.Value < v; });
  if (found != labels.end() && found->Value == value)
    found->Text = std::move(text);
  else
    labels.insert(found, ValueLabel{value, std::move(text)});
}

std::string LabelledNumber(double value, char decimal_separator, const ValueLabels& labels, int digits) {
  std::string text = FormatNumber(value, decimal_separator, digits);
  if (const std::string* label = FindLabel(labels, value)) text += " (" + *label + ")";
  return text;
}

int FindName(const std::vector<std::string>& names, std::string_view name) {
  const std::string key = AsciiLower(TrimControl(name));
  for (std::size_t v = 0; v < names.size(); ++v) {
    const std::string& stored = names[v];
    // Lower-casing keeps the length, so names of a different length cannot match. A stored name
    // with spaces never equals the trimmed key.
    if (stored.size() != key.size()) continue;
    if (AsciiLower(stored) == key) return static_cast<int>(v);
  }
  return -1;
}

std::string SanitizeName(std::string_view name) {
  std::string text(name);
  text = ReplaceEvery(text, " ", "_");
  text = ReplaceEvery(text, "(", "[");
  text = ReplaceEvery(text, ")", "]");
  // Example: "a-b c" becomes "a__b_c".
  text = ReplaceEvery(text, "-", "__");
  text = ReplaceEvery(text, "*", "\xC2\xB0");  // the degree sign; the byte filter below removes it again
  text = ReplaceEvery(text, "/", "\\");
  text = ReplaceEvery(text, "+", "&");
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Bytes outside printable ASCII are dropped: "x*y" becomes "xy".
    if (code >= 32 && code <= 126) out.push_back(c);
  }
  return out;
}

Txlist CopyList(const Txlist& x) { return Txlist(x); }
