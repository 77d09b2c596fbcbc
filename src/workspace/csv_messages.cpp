/*
 * Builds the output text of import and export: the progress lines, the renaming line, the table of
 * counts and the yellow notes. Every name taken from the data passes through html::Text before it
 * joins the markup. Keywords the user can type are set apart with html::KeywordHint.
 */
#include "workspace/csv_messages.h"

#include "session/output.h"
#include "session/utf8_text.h"

std::string ImportingLine(std::string_view name) { return "importing data: " + html::Text(EchoedName(name)) + " ..."; }

std::string ExportingLine(std::string_view name) { return "exporting data: " + html::Text(EchoedName(name)) + " ..."; }

// Both names get the same EchoedName shortening and escaping as the progress lines, so a very long
// name stays readable.
std::string RenamingLine(std::string_view read, std::string_view sanitized) {
  return "variable name \"" + html::Text(EchoedName(read)) + "\" is changed to \"" + html::Text(EchoedName(sanitized)) +
         "\"";
}

std::string TableSummary(const DataTable& table) {
  return html::Table()
      .Row({"variables:", std::to_string(table.VarCount())})
      .Row({"observations:", std::to_string(table.ObsCount)})
      .Html();
}

// Any value of `found` other than a tab is described as commas and gets the /SEP:, hint.
std::string SeparatorHint(char found) {
  const bool tab = found == '\t';
  return html::Note(std::string("Note: the first line holds no \";\" but ") + (tab ? "tabs" : "commas") +
                    ": if they separate the fields, import the file with " +
                    html::KeywordHint(tab ? "/SEP:TAB" : "/SEP:,") + ".");
}

// Each pair becomes NAME (COUNT), and pairs are joined by ", ". The first pair gets no comma
// because `list` is still empty. Example: {a,3},{b,1} gives "a (3), b (1)".
std::string NotNumbersNote(const std::vector<std::pair<std::string, std::size_t>>& counts) {
  std::string list;
  for (const auto& [name, count] : counts)
    list += (list.empty() ? "" : ", ") + html::Text(name) + " (" + std::to_string(count) + ")";
  return html::Note("Note: fields that are not numbers were read as missing values in " + list + "; " +
                    html::KeywordHint("/TEXT") + " reads such columns as codes with value labels.");
}

std::string TextCodesNote(const std::vector<std::string>& names) {
  std::string list;
  // Names are joined the same way, first one without a comma.
  for (const auto& name : names) list += (list.empty() ? "" : ", ") + html::Text(name);
  return html::Note("Note: texts became codes 1, 2, ... in sorted order, with the texts as value labels, in " + list +
                    ".");
}
