#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/data_table.h"

// The CSV format of import and export: ";" separates fields (no quoting), the first line holds
// the names, numbers use "," or "." as the decimal separator, "Nan" is missing.

// Walks the lines of a text. LF, CR LF and a lone CR each end a line; a line end at the very end
// opens no further line.
class CsvLineCursor {
 public:
  explicit CsvLineCursor(std::string_view text) : rest_(text) {}
  bool Next(std::string_view& line);

 private:
  std::string_view rest_;
  bool done_ = false;
};

// True when the text holds at least one line end (so it splits into two lines or more).
bool HasLineEnd(std::string_view text);

// The text up to and including its last line end: what survives a read that broke off.
std::string_view CompleteLines(std::string_view text);

// Drops a UTF-8 byte-order mark, which spreadsheet programs put before the header.
std::string_view StripByteOrderMark(std::string_view text);

// The header's fields, as read: views into `line`, so that a huge header is not copied.
std::vector<std::string_view> SplitCsvHeader(std::string_view line);

// One field as a value: every "." becomes "," and the text is read with the comma separator;
// what does not read is missing. `scratch` is reused between calls.
double ReadCsvValue(std::string_view field, std::string& scratch);

// Reads every remaining line of `lines` as one observation of `var_count` variables. Missing
// fields are missing values, fields beyond `var_count` are ignored. Returns the columns.
TVal ReadCsvRows(CsvLineCursor lines, std::size_t var_count, std::size_t expected_rows = 0);

// Counts the lines that `lines` still holds.
std::size_t CountCsvLines(CsvLineCursor lines);

// The header line and data lines as export writes them, each ended by LF.
void AppendCsvHeader(std::string& out, const DataTable& table);
void AppendCsvRow(std::string& out, const DataTable& table, int row);
