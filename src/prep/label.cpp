/*
 * Implements the label command for one variable of the session's data table. It lists, clears, or
 * adds value labels. New pairs go into a copy of the variable's labels, and the copy is stored
 * only after every pair has read.
 */
#include "prep/label.h"

#include <cmath>
#include <string>

#include "session/data_table.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

// A label word keeps its double quotes (only the statement's last word loses them).
std::string Unquoted(std::string_view word) {
  // At most one quote is stripped from each end, and a word without quotes comes back unchanged.
  if (!word.empty() && word.front() == '"') word.remove_prefix(1);
  if (!word.empty() && word.back() == '"') word.remove_suffix(1);
  return std::string(word);
}

void ListLabels(Session& session, const std::string& typed_name, const ValueLabels& labels) {
  if (labels.empty()) {
    WriteOutput(session, html::Text(typed_name) + ": no value labels");
    return;
  }
  html::Table table;
  table.Header({typed_name, " [label] "});
  for (const auto& label : labels) table.Row({html::Cell::Number(session, label.Value), label.Text});
  WriteOutput(session, table.Html());
}

}  // namespace

void LabelCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 2) return SetError(session, 1, "[LABEL] label variable value \"text\" ... | label variable /CLEAR");
  const int v = FindVariable(session, args[1]);
  if (v < 0) return SetError(session, 2, "[LABEL] variable does not exist!");
  DataTable& table = session.Table;
  if (args.size() == 2) return ListLabels(session, args[1], table.LabelsOf(v));
  if (AsciiUpper(args[2]) == "/CLEAR") return table.SetLabels(v, {});

  // Because the work is done on a copy, an error return partway through the pairs leaves the
  // table's labels exactly as they were.
  ValueLabels labels = table.LabelsOf(v);
  for (std::size_t a = 2; a < args.size(); a += 2) {
    const auto value = ReadNumber(args[a], session.settings.DecimalSeparator);
    if (!value || !std::isfinite(*value)) return SetError(session, 3, "[LABEL] not a value: " + html::Text(args[a]));
    // An odd number of words after the variable leaves the last value without text; for example,
    // label x 1 "a" 2 fails on 2 and stores nothing.
    if (a + 1 == args.size()) return SetError(session, 4, "[LABEL] no label for the value " + html::Text(args[a]));
    PutLabel(labels, *value, Unquoted(args[a + 1]));
  }
  table.SetLabels(v, std::move(labels));
}
