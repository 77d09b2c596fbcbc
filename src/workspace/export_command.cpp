/*
 * Writes the session's data table to the file the command names, through a ReplacingFileWriter.
 * The file is written as CSV, or as a statistical file when the extension names one. Options are
 * read before any file is opened, then the progress line is written and the format chosen. The
 * counts table ends the command, also after a write failure.
 */
#include "workspace/export_command.h"

#include "platform/text_file.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/csv_io.h"
#include "workspace/csv_messages.h"
#include "workspace/csv_options.h"
#include "workspace/stat_file_write.h"

namespace {

// Rows collect in one buffer that is written out each time it reaches 1 MiB. The 4096 extra bytes
// reserved leave room for the row that crosses that size. The loop stops once the writer reports a
// failure. The last, shorter piece is written after the loop.
void ExportCsv(const DataTable& table, CsvDialect dialect, ReplacingFileWriter& file) {
  // Written in pieces so that a large table never needs its whole text in memory.
  constexpr std::size_t kPiece = 1 << 20;
  std::string text;
  text.reserve(kPiece + 4096);
  AppendCsvHeader(text, table, dialect);
  for (int row = 0; row < table.ObsCount && !file.Failed(); ++row) {
    AppendCsvRow(text, table, row, dialect);
    if (text.size() >= kPiece) {
      file.Write(text);
      text.clear();
    }
  }
  file.Write(text);
}

}  // namespace

void ExportCommand(Session& session) {
  // Set before anything else, so it holds also when the command ends early.
  session.settings.DecimalSeparator = ',';
  WriteOutput(session, "");
  // Without a name the save dialog picks one. A cancelled or empty choice ends the command without
  // an error.
  if (session.Args.size() < 2) {
    session.Args.resize(2);
    const auto chosen = session.Window.RunFileDialog(WindowServices::Dialog::SaveCsv);
    if (!chosen || chosen->empty()) return;
    session.Args[1] = *chosen;
  }
  CsvDialect dialect;
  // Words from the third on are options; any other word is ignored. A later /SEP: overrides an
  // earlier one.
  for (std::size_t a = 2; a < session.Args.size(); ++a) {
    const std::string word = AsciiUpper(session.Args[a]);
    if (word == "/QUOTES") dialect.Quotes = true;
    if (!word.starts_with("/SEP:")) continue;
    const auto separator = ReadSeparatorOption(session.Args[a]);
    if (!separator) return SetError(session, 5, "[EXPORT] /SEP: takes one character, or TAB: export NAME /SEP:,");
    dialect.Separator = *separator;
  }
  const std::string name = session.Args[1];
  WriteOutput(session, ExportingLine(name));

  const DataTable& table = session.Table;
  const StatFormat format = StatFormatOf(name);
  ReplacingFileWriter file(name);
  std::optional<std::string> failure;
  // For these three formats the names may be changed to suit the file, and each change is
  // reported. Every other name, .por and the SAS extensions included, is written as CSV.
  if (format == StatFormat::Sav || format == StatFormat::Zsav || format == StatFormat::Dta) {
    const std::vector<std::string> names = StatFileNames(table.VarNames, format);
    for (std::size_t v = 0; v < names.size(); ++v)
      if (names[v] != table.VarNames[v]) WriteOutput(session, RenamingLine(table.VarNames[v], names[v]));
    failure = WriteStatFile(table, names, format, file);
  } else {
    ExportCsv(table, dialect, file);
  }
  // Not closed after a failure: the unfinished file is removed and an old one stays.
  if (!failure && !file.Close()) failure = file.Error();
  // Error 3 carries the message of the format writer or of the file writer.
  if (failure) SetError(session, 3, *failure);
  WriteOutput(session, TableSummary(table));
}
