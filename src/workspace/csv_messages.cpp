#include "workspace/csv_messages.h"

#include "session/output.h"

std::string ImportingLine(std::string_view name) { return "importing data: " + html::Text(name) + " ..."; }

std::string ExportingLine(std::string_view name) { return "exporting data: " + html::Text(name) + " ..."; }

std::string RenamingLine(std::string_view read, std::string_view sanitized) {
  return "variable name \"" + html::Text(read) + "\" is changed to \"" + html::Text(sanitized) + "\"";
}

std::string TableSummary(const DataTable& table) {
  return html::Table()
      .Row({"variables:", std::to_string(table.VarCount())})
      .Row({"observations:", std::to_string(table.ObsCount)})
      .Html();
}
