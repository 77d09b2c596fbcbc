#include "workspace/csv_messages.h"

#include "session/output.h"
#include "session/utf8_text.h"

std::string ImportingLine(std::string_view name) { return "importing data: " + html::Text(EchoedName(name)) + " ..."; }

std::string ExportingLine(std::string_view name) { return "exporting data: " + html::Text(EchoedName(name)) + " ..."; }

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
