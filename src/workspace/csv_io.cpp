#include "workspace/csv_io.h"

#include <algorithm>
#include <cstring>

#include "session/number_text.h"
#include "session/word_rules.h"

bool CsvLineCursor::Next(std::string_view& line) {
  if (done_ || rest_.empty()) return false;
  std::size_t end = 0;
  while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r') ++end;
  line = rest_.substr(0, end);
  if (end == rest_.size()) {
    done_ = true;
    return true;
  }
  const std::size_t line_end = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n' ? 2 : 1;
  rest_.remove_prefix(end + line_end);
  return true;
}

bool HasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string_view CompleteLines(std::string_view text) {
  const std::size_t last = text.find_last_of("\r\n");
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view StripByteOrderMark(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text;
}

std::vector<std::string_view> SplitCsvHeader(std::string_view line) {
  std::vector<std::string_view> fields;
  fields.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')) + 1);
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(';', start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

double ReadCsvValue(std::string_view field, std::string& scratch) {
  scratch.assign(field);
  for (char& c : scratch)
    if (c == '.') c = ',';
  const auto value = ReadNumber(scratch, ',');
  return value ? *value : kMissing;
}

std::size_t CountCsvLines(CsvLineCursor lines) {
  std::size_t count = 0;
  for (std::string_view line; lines.Next(line);) ++count;
  return count;
}

TVal ReadCsvRows(CsvLineCursor lines, std::size_t var_count, std::size_t expected_rows) {
  TVal columns(var_count);
  for (auto& column : columns) column.reserve(expected_rows);
  std::string scratch;
  for (std::string_view line; lines.Next(line);) {
    std::size_t j = 0;
    std::size_t start = 0;
    // A line without any field left still gives an observation: all missing.
    for (; j < var_count && start <= line.size(); ++j) {
      std::size_t end = line.find(';', start);
      if (end == std::string_view::npos) end = line.size();
      columns[j].push_back(ReadCsvValue(line.substr(start, end - start), scratch));
      start = end + 1;
    }
    for (; j < var_count; ++j) columns[j].push_back(kMissing);
  }
  return columns;
}

void AppendCsvHeader(std::string& out, const DataTable& table) {
  for (std::size_t v = 0; v < table.VarNames.size(); ++v) {
    if (v > 0) out.push_back(';');
    out += table.VarNames[v];
  }
  out.push_back('\n');
}

void AppendCsvRow(std::string& out, const DataTable& table, int row) {
  for (std::size_t v = 0; v < table.Data.size(); ++v) {
    if (v > 0) out.push_back(';');
    out += FormatNumber(table.Data[v][static_cast<std::size_t>(row)], ',');
  }
  out.push_back('\n');
}
