/*
 * Replaces the data table with the contents of a statistical file. The file is read whole and
 * parsed by ReadStatFile, and each variable's name is sanitised. Text variables become codes with
 * value labels; numeric ones keep their values, labels and date units. The new table is moved into
 * the session only at the end, so each error leaves the old table as it was.
 */
#include "workspace/stat_file_import.h"

#include "platform/text_file.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/csv_messages.h"
#include "workspace/registry.h"
#include "workspace/stat_file_read.h"
#include "workspace/text_codes.h"

namespace {

// Each variable appears as "NAME in UNIT", joined by commas.
std::string DateUnitsNote(const std::vector<std::pair<std::string, std::string>>& units) {
  std::string list;
  for (const auto& [name, unit] : units) list += (list.empty() ? "" : ", ") + html::Text(name) + " in " + unit;
  return html::Note("Note: dates and times stay numbers: " + list + ".");
}

}  // namespace

void ImportStatFile(Session& session, const std::string& name, StatFormat format) {
  const TextFileRead file = ReadTextFile(name);
  // A missing file is reported before the progress line, a failed read after it.
  if (file.status == TextFileRead::Status::Missing) return SetError(session, 2, "[IMPORT]: File does not exist!");
  WriteOutput(session, ImportingLine(name));
  if (file.status == TextFileRead::Status::Failed) return SetError(session, 3, file.error);

  StatFileContents contents = ReadStatFile(file.text, format);
  if (!contents.Error.empty())
    return SetError(session, 3, "[IMPORT] cannot read \"" + html::Text(name) + "\": " + contents.Error);
  // A file that parses but holds no variable is import error 4.
  if (contents.Variables.empty()) return SetError(session, 4, "import error");

  DataTable table;
  table.ObsCount = contents.Rows;
  std::vector<std::string> coded;
  std::vector<std::pair<std::string, std::string>> dates;
  for (StatVariable& read : contents.Variables) {
    std::string sanitized = SanitizeName(read.Name);
    if (sanitized != read.Name) WriteOutput(session, RenamingLine(read.Name, sanitized));
    // Taken before the name is pushed, so it is the index the new name and column get.
    const int v = table.VarCount();
    table.VarNames.push_back(sanitized);
    if (read.IsText) {
      CodedTexts texts = CodeTexts(read.Texts);
      table.Data.push_back(std::move(texts.Codes));
      table.SetLabels(v, std::move(texts.Labels));
      coded.push_back(sanitized);
    } else {
      table.Data.push_back(std::move(read.Values));
      table.SetLabels(v, std::move(read.Labels));
      if (!read.DateUnit.empty()) dates.emplace_back(sanitized, read.DateUnit);
    }
  }

  // One past the replaced table's generation, so the new table counts as a different one.
  table.Generation = session.Table.Generation + 1;
  session.Table = std::move(table);
  RefreshVariableList(session);
  WriteOutput(session, TableSummary(session.Table));
  if (!coded.empty()) WriteOutput(session, TextCodesNote(coded));
  if (!dates.empty()) WriteOutput(session, DateUnitsNote(dates));
}
