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
#include "workspace/csv_options.h"
#include "workspace/registry.h"
#include "workspace/stat_file_import.h"
#include "workspace/text_codes.h"

namespace {

constexpr const char* kImportError = "import error";
constexpr const char* kSeparatorUsage = "[IMPORT] /SEP: takes one character, or TAB: import NAME /SEP:,";

// The words after the name: /SEP:C (one character, or TAB), /QUOTES and /TEXT in any letter
// case. Other words are ignored, as they always were. False, with the error set, for a /SEP:
// that names no single character.
bool ReadImportOptions(Session& session, CsvImportOptions& options) {
  for (std::size_t a = 2; a < session.Args.size(); ++a) {
    const std::string word = AsciiUpper(session.Args[a]);
    if (word == "/QUOTES") options.Dialect.Quotes = true;
    if (word == "/TEXT") options.Text = true;
    if (word.starts_with("/SEP:")) {
      const auto separator = ReadSeparatorOption(session.Args[a]);
      if (!separator) {
        SetError(session, 5, kSeparatorUsage);
        return false;
      }
      options.Dialect.Separator = *separator;
    }
  }
  return true;
}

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

// Replaces the table with the header and data records of `text`. False, with nothing changed,
// when the header is empty: a file of nothing but line ends holds no variable to replace the
// table with.
bool LoadTable(Session& session, std::string_view text, const CsvImportOptions& options) {
  CsvRecordReader records(text, options.Dialect);
  std::vector<std::string_view> header;
  // A header of millions of names is refused before it is split: its first line bounds it.
  std::string_view first_line;
  CsvLineCursor(text).Next(first_line);
  const auto separators =
      static_cast<std::size_t>(std::count(first_line.begin(), first_line.end(), options.Dialect.Separator));
  if (ImportBytes(separators + 1, first_line.size(), 0, text.size()) > PhysicalMemoryBytes()) throw std::bad_alloc();
  if (!records.Next(header) || (header.size() == 1 && header[0].empty())) return false;

  const std::size_t fields = header.size();
  std::size_t header_bytes = 0;
  for (const std::string_view name : header) header_bytes += name.size();
  const std::size_t rows = CountCsvRecords(records);
  if (rows > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("too many observations");
  // Refused before a name or a column is built.
  if (ImportBytes(fields, header_bytes, rows, text.size()) > PhysicalMemoryBytes()) throw std::bad_alloc();

  DataTable table;
  table.VarNames.reserve(fields);
  for (const std::string_view read : header) {
    std::string sanitized = SanitizeName(read);
    if (sanitized != read) WriteOutput(session, RenamingLine(read, sanitized));
    table.VarNames.push_back(std::move(sanitized));
  }
  CsvColumns read = ReadCsvRows(records, table.VarNames.size(), rows);
  table.Data = std::move(read.Columns);
  table.ObsCount = static_cast<int>(rows);
  table.Generation = session.Table.Generation + 1;

  std::vector<std::pair<std::string, std::size_t>> not_numbers;
  std::vector<std::string> coded;
  for (std::size_t j = 0; j < table.VarNames.size(); ++j) {
    if (read.NotNumbers[j] == 0) continue;
    if (!options.Text) {
      not_numbers.emplace_back(table.VarNames[j], read.NotNumbers[j]);
      continue;
    }
    CodedTexts texts = CodeTexts(ReadCsvTexts(records, j));
    table.Data[j] = std::move(texts.Codes);
    table.SetLabels(static_cast<int>(j), std::move(texts.Labels));
    coded.push_back(table.VarNames[j]);
  }

  session.Table = std::move(table);
  RefreshVariableList(session);
  WriteOutput(session, TableSummary(session.Table));
  // `header` still views the reader's first record: the reader was only ever copied since.
  if (header.size() == 1 && options.Dialect.Separator == ';') {
    if (header.front().find('\t') != std::string_view::npos)
      WriteOutput(session, SeparatorHint('\t'));
    else if (header.front().find(',') != std::string_view::npos)
      WriteOutput(session, SeparatorHint(','));
  }
  if (!not_numbers.empty()) WriteOutput(session, NotNumbersNote(not_numbers));
  if (!coded.empty()) WriteOutput(session, TextCodesNote(coded));
  return true;
}

void ImportFromAddress(Session& session, const std::string& name, const CsvImportOptions& options) {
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
  if (!HasLineEnd(text) || !LoadTable(session, text, options)) SetError(session, 4, kImportError);
}

}  // namespace

void ImportFileText(Session& session, const std::string& name, const TextFileRead& read,
                    const CsvImportOptions& options) {
  if (read.status == TextFileRead::Status::Missing) {
    SetError(session, 2, "[IMPORT]: File does not exist!");
    return;
  }
  WriteOutput(session, ImportingLine(name));
  if (read.status == TextFileRead::Status::Failed) {
    // Keep the complete lines read before the failure; a broken-off line may be half a record.
    const std::string_view complete = CompleteLines(StripByteOrderMark(read.text));
    if (!complete.empty()) LoadTable(session, complete, options);
    SetError(session, 3, read.error);
    return;
  }
  if (!LoadTable(session, StripByteOrderMark(read.text), options)) SetError(session, 4, kImportError);
}

void ImportCommand(Session& session) {
  session.settings.DecimalSeparator = ',';
  WriteOutput(session, "");
  if (session.Args.size() < 2) {
    session.Args.resize(2);
    if (auto chosen = session.Window.RunFileDialog(WindowServices::Dialog::OpenCsv)) session.Args[1] = *chosen;
  }
  CsvImportOptions options;
  if (!ReadImportOptions(session, options)) return;
  const std::string name = session.Args[1];
  if (IsAddress(name))
    ImportFromAddress(session, name, options);
  else if (const StatFormat format = StatFormatOf(name); format != StatFormat::None)
    ImportStatFile(session, name, format);
  else
    ImportFileText(session, name, ReadTextFile(name), options);
}
