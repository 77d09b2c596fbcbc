#include "workspace/import_command.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/system_memory.h"
#include "platform/text_file.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/csv_io.h"
#include "workspace/csv_messages.h"
#include "workspace/registry.h"

namespace {

constexpr const char* kImportError = "import error";

bool IsAddress(const std::string& name) {
  if (name.size() <= 6) return false;
  const std::string prefix = AsciiUpper(std::string_view(name).substr(0, 6));
  return prefix == "HTTPS:" || prefix == "HTTP:\\";
}

// What a table read from `text` takes, about: its columns (short lines are filled with missing
// values, so a wide header over many empty lines asks for far more than the file holds), a name,
// a column and a list item per header field, the copies that sanitising a name makes, and the
// text itself, which is held while the table is built.
double ImportBytes(std::size_t fields, std::size_t header_bytes, std::size_t rows, std::size_t text_bytes) {
  constexpr double kPerField = 2 * sizeof(std::string) + sizeof(Txlist) + sizeof(std::string_view);
  return static_cast<double>(rows) * static_cast<double>(fields) * sizeof(double) +
         static_cast<double>(fields) * kPerField + 4.0 * static_cast<double>(header_bytes) +
         static_cast<double>(text_bytes);
}

// Replaces the table with the header and data lines of `text`. False, with nothing changed,
// when the header is empty: a file of nothing but line ends holds no variable to replace the
// table with.
bool LoadTable(Session& session, std::string_view text) {
  CsvLineCursor lines(text);
  std::string_view header;
  if (!lines.Next(header) || header.empty()) return false;

  const auto fields = static_cast<std::size_t>(std::count(header.begin(), header.end(), ';')) + 1;
  const std::size_t rows = CountCsvLines(lines);
  if (rows > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("too many observations");
  // Refused before a name or a column is built.
  if (ImportBytes(fields, header.size(), rows, text.size()) > PhysicalMemoryBytes()) throw std::bad_alloc();

  DataTable table;
  table.VarNames.reserve(fields);
  for (const std::string_view read : SplitCsvHeader(header)) {
    std::string sanitized = SanitizeName(read);
    if (sanitized != read) WriteOutput(session, RenamingLine(read, sanitized));
    table.VarNames.push_back(std::move(sanitized));
  }
  table.Data = ReadCsvRows(lines, table.VarNames.size(), rows);
  table.ObsCount = static_cast<int>(rows);
  table.Generation = session.Table.Generation + 1;

  session.Table = std::move(table);
  RefreshVariableList(session);
  WriteOutput(session, TableSummary(session.Table));
  return true;
}

void ImportFromAddress(Session& session, const std::string& name) {
  WriteOutput(session, ImportingLine(name));
  std::string url = name;
  std::replace(url.begin(), url.end(), '\\', '/');
  HttpResponse response = session.Http.Get(url);
  if (!response.ok) {
    WriteOutput(session, html::Note("web request failed: " + html::Text(response.error)));
  } else if (response.status != 200) {
    WriteOutput(session, html::Note("web request answered with status " + std::to_string(response.status)));
  }
  const std::string_view text =
      response.ok && response.status == 200 ? StripByteOrderMark(response.body) : std::string_view{};
  // One line alone (no line end at all) is too short, as is every failed request.
  if (!HasLineEnd(text) || !LoadTable(session, text)) SetError(session, 4, kImportError);
}

}  // namespace

void ImportFileText(Session& session, const std::string& name, const TextFileRead& read) {
  if (read.status == TextFileRead::Status::Missing) {
    SetError(session, 2, "[IMPORT]: File does not exist!");
    return;
  }
  WriteOutput(session, ImportingLine(name));
  if (read.status == TextFileRead::Status::Failed) {
    // Keep the complete lines read before the failure; a broken-off line may be half a record.
    const std::string_view complete = CompleteLines(StripByteOrderMark(read.text));
    if (!complete.empty()) LoadTable(session, complete);
    SetError(session, 3, read.error);
    return;
  }
  if (!LoadTable(session, StripByteOrderMark(read.text))) SetError(session, 4, kImportError);
}

void ImportCommand(Session& session) {
  session.settings.DecimalSeparator = ',';
  WriteOutput(session, "");
  if (session.Args.size() < 2) {
    session.Args.resize(2);
    if (auto chosen = session.Window.RunFileDialog(WindowServices::Dialog::OpenCsv)) session.Args[1] = *chosen;
  }
  const std::string name = session.Args[1];
  if (IsAddress(name))
    ImportFromAddress(session, name);
  else
    ImportFileText(session, name, ReadTextFile(name));
}
