#include "workspace/csv_messages.h"

#include "console/output.h"

std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 32)
          out += "\xEF\xBF\xBD";
        else
          out.push_back(c);
    }
  }
  return out;
}

std::string ImportingLine(std::string_view name) { return "importing data: " + HtmlText(name) + " ..."; }

std::string ExportingLine(std::string_view name) { return "exporting data: " + HtmlText(name) + " ..."; }

std::string RenamingLine(std::string_view read, std::string_view sanitized) {
  return "variable name \"" + HtmlText(read) + "\" is changed to \"" + HtmlText(sanitized) + "\"";
}

std::string TableSummary(const DataTable& table) {
  return html::Table()
      .Row({"variables:", std::to_string(table.VarCount())})
      .Row({"observations:", std::to_string(table.ObsCount)})
      .Html();
}
