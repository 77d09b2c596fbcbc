#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/data_table.h"

// The CSV format of import and export: ";" separates fields (no quoting), the first line holds
// the names, numbers use "," or "." as the decimal separator, "Nan" is missing. Other files are
// read with a dialect: another separator, and quoted fields (RFC 4180).

struct CsvDialect {
  char Separator = ';';
  // Quoted fields may hold separators, doubled quotes and line ends; the quotes are removed.
  bool Quotes = false;
};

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

// Walks the records of a text and splits them into fields. Without quotes a record is a line as
// CsvLineCursor reads it; with quotes a line end inside a quoted field belongs to the field.
// The fields stay valid until the next call.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::string_view text, CsvDialect dialect = {})
      : lines_(text), rest_(text), dialect_(dialect) {}
  bool Next(std::vector<std::string_view>& fields);

 private:
  bool NextQuoted(std::vector<std::string_view>& fields);

  CsvLineCursor lines_;
  std::string_view rest_;  // what quoted reading has not read yet
  bool done_ = false;
  CsvDialect dialect_;
  std::string unquoted_;  // the current record's fields, quotes removed
  std::vector<std::size_t> ends_;
};

// One field as a number: every "." becomes "," and the text is read with the comma separator.
// Nothing when it does not read ("Nan" reads, as a missing value). `scratch` is reused.
std::optional<double> ReadCsvNumber(std::string_view field, std::string& scratch);
// The same with missing for what does not read.
double ReadCsvValue(std::string_view field, std::string& scratch);

// Blanks and control characters alone count as an empty field.
bool IsBlankField(std::string_view field);

struct CsvColumns {
  TVal Columns;
  // Per column, the fields that held something other than a number (read as missing).
  std::vector<std::size_t> NotNumbers;
};

// Reads every remaining record as one observation of `var_count` variables. Missing fields are
// missing values, fields beyond `var_count` are ignored.
CsvColumns ReadCsvRows(CsvRecordReader records, std::size_t var_count, std::size_t expected_rows = 0);

// Field `column` of every remaining record, trimmed; "" where a record is shorter.
std::vector<std::string> ReadCsvTexts(CsvRecordReader records, std::size_t column);

// Counts the records (lines without quotes) that `records` still holds.
std::size_t CountCsvRecords(CsvRecordReader records);

// The header line and data lines as export writes them, each ended by LF. With the dialect's
// quotes every name is quoted; with "," as separator numbers take a decimal point.
void AppendCsvHeader(std::string& out, const DataTable& table, CsvDialect dialect = {});
void AppendCsvRow(std::string& out, const DataTable& table, int row, CsvDialect dialect = {});
