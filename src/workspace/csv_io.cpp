/*
 * Reads and writes delimited text. CsvLineCursor hands out lines as views into the source text;
 * CsvRecordReader splits them into fields, either directly at the separator or, in the quoted
 * dialect, with its own scan that unescapes quotes into a buffer. The Read functions take a reader
 * by value and walk it to its end, turning fields into numbers with either decimal mark and
 * counting fields that are neither numbers nor blank. The Append functions write the header and
 * rows with the dialect's separator and quoting.
 */
#include "workspace/csv_io.h"

#include <algorithm>
#include <cstring>

#include "session/number_text.h"
#include "session/word_rules.h"

bool CsvLineCursor::Next(std::string_view& line) {
  // Once rest_ is empty no line is given, so a text ending in a line end yields no empty last
  // line, while "a\n\nb" still gives "a", an empty line and "b".
  if (done_ || rest_.empty()) return false;
  std::size_t end = 0;
  while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r') ++end;
  line = rest_.substr(0, end);
  // A last line without a line end sets done_, since rest_ is not advanced for it.
  if (end == rest_.size()) {
    done_ = true;
    return true;
  }
  // CR LF is one line end and a lone CR is another, so "a\r\nb" gives two lines, not three.
  const std::size_t line_end = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n' ? 2 : 1;
  rest_.remove_prefix(end + line_end);
  return true;
}

bool HasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string_view CompleteLines(std::string_view text) {
  const std::size_t last = text.find_last_of("\r\n");
  // Everything up to and including the last CR or LF; a text without any line end gives an empty
  // view.
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view StripByteOrderMark(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // The UTF-8 byte order mark is dropped only at the very start.
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text;
}

bool CsvRecordReader::Next(std::vector<std::string_view>& fields) {
  // The dialects keep separate cursors, lines_ here and rest_ with done_ in NextQuoted, and only
  // the one chosen by dialect_.Quotes moves.
  if (dialect_.Quotes) return NextQuoted(fields);
  std::string_view line;
  if (!lines_.Next(line)) return false;
  fields.clear();
  for (std::size_t start = 0;;) {
    // Fields are views into the line and so into the source text; a line without a separator is
    // one field and an empty line one empty field.
    const std::size_t end = line.find(dialect_.Separator, start);
    if (end == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return true;
    }
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

bool CsvRecordReader::NextQuoted(std::vector<std::string_view>& fields) {
  if (done_ || rest_.empty()) return false;
  // Fields of this call point into unquoted_, so they are valid only until the next call clears
  // it.
  unquoted_.clear();
  ends_.clear();
  bool quoted = false;
  bool field_start = true;
  std::size_t i = 0;
  const std::size_t size = rest_.size();
  while (i < size) {
    const char c = rest_[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote and line ends are field text, so one
      // record may span several lines.
      if (c == '"' && i + 1 < size && rest_[i + 1] == '"') {
        unquoted_.push_back('"');
        i += 2;
        continue;
      }
      if (c == '"')
        quoted = false;
      else
        unquoted_.push_back(c);
      ++i;
      continue;
    }
    // A quote opens quoting only at the start of a field; anywhere else it is an ordinary
    // character.
    if (c == '"' && field_start) {
      quoted = true;
      field_start = false;
      ++i;
      continue;
    }
    if (c == dialect_.Separator) {
      // ends_ keeps where each field ends in unquoted_: "\"a\"\"b\",c" gives unquoted_ "a\"bc"
      // with ends 3 and 4, hence the fields a"b and c.
      ends_.push_back(unquoted_.size());
      field_start = true;
      ++i;
      continue;
    }
    if (c == '\n' || c == '\r') break;
    unquoted_.push_back(c);
    field_start = false;
    ++i;
  }
  // The last field ends at the record's end, so an empty line is one empty field.
  ends_.push_back(unquoted_.size());
  if (i == size) {
    done_ = true;
  } else {
    // As for lines: LF, CR LF or a lone CR; a line end at the very end opens no further record.
    i += rest_[i] == '\r' && i + 1 < size && rest_[i + 1] == '\n' ? 2 : 1;
    rest_.remove_prefix(i);
  }
  fields.clear();
  std::size_t start = 0;
  for (const std::size_t end : ends_) {
    fields.push_back(std::string_view(unquoted_).substr(start, end - start));
    start = end;
  }
  return true;
}

std::optional<double> ReadCsvNumber(std::string_view field, std::string& scratch) {
  scratch.assign(field);
  // Points become commas so that ReadNumber with ',' accepts both "1.5" and "1,5"; "1.234,5" then
  // holds two separators and is no number. The caller's scratch buffer is reused across fields.
  for (char& c : scratch)
    if (c == '.') c = ',';
  return ReadNumber(scratch, ',');
}

double ReadCsvValue(std::string_view field, std::string& scratch) {
  return ReadCsvNumber(field, scratch).value_or(kMissing);
}

// A field of blanks and control characters only is missing without counting as a text.
bool IsBlankField(std::string_view field) { return TrimControl(field).empty(); }

// The reader is a by-value copy, so counting does not move the caller's reader.
std::size_t CountCsvRecords(CsvRecordReader records) {
  std::size_t count = 0;
  for (std::vector<std::string_view> fields; records.Next(fields);) ++count;
  return count;
}

CsvColumns ReadCsvRows(CsvRecordReader records, std::size_t var_count, std::size_t expected_rows) {
  CsvColumns read;
  read.Columns.resize(var_count);
  read.NotNumbers.assign(var_count, 0);
  for (auto& column : read.Columns) column.reserve(expected_rows);
  std::string scratch;
  // A record without any field left still gives an observation: all missing.
  for (std::vector<std::string_view> fields; records.Next(fields);) {
    // Fields past var_count are ignored: with var_count 4 and separator ';', "1;x;" gives 1, a
    // missing value counted in NotNumbers, a blank missing value and a missing value for the
    // absent field.
    for (std::size_t j = 0; j < var_count; ++j) {
      if (j >= fields.size()) {
        read.Columns[j].push_back(kMissing);
        continue;
      }
      const auto number = ReadCsvNumber(fields[j], scratch);
      if (!number && !IsBlankField(fields[j])) ++read.NotNumbers[j];
      read.Columns[j].push_back(number.value_or(kMissing));
    }
  }
  return read;
}

std::vector<std::string> ReadCsvTexts(CsvRecordReader records, std::size_t column) {
  std::vector<std::string> texts;
  for (std::vector<std::string_view> fields; records.Next(fields);)
    texts.emplace_back(column < fields.size() ? TrimControl(fields[column]) : std::string_view{});
  return texts;
}

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    // A quote inside is doubled, the form NextQuoted reads back as one quote.
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

void AppendCsvHeader(std::string& out, const DataTable& table, CsvDialect dialect) {
  for (std::size_t v = 0; v < table.VarNames.size(); ++v) {
    if (v > 0) out.push_back(dialect.Separator);
    if (dialect.Quotes)
      AppendQuoted(out, table.VarNames[v]);
    else
      out += table.VarNames[v];
  }
  out.push_back('\n');
}

void AppendCsvRow(std::string& out, const DataTable& table, int row, CsvDialect dialect) {
  // A comma between fields cannot also be the decimal mark.
  const char decimal = dialect.Separator == ',' ? '.' : ',';
  for (std::size_t v = 0; v < table.Data.size(); ++v) {
    if (v > 0) out.push_back(dialect.Separator);
    // FormatNumber writes a missing value as "Nan", which ReadCsvNumber reads back as NaN, a
    // missing value again.
    out += FormatNumber(table.Data[v][static_cast<std::size_t>(row)], decimal);
  }
  out.push_back('\n');
}
