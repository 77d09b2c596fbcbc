/*
 * Checks the CSV helpers one layer at a time. A line cursor splits text at LF, CRLF or a lone CR,
 * and small helpers detect line ends, cut off a broken last line and drop a leading byte-order
 * mark. A field reader accepts point or comma decimals and turns anything else into the missing
 * value. A record reader splits by a dialect's separator with optional quoting, a column reader
 * pads short rows, and the header and row writers turn a DataTable back into text. Most cases are
 * tables of input and expected result, checked in one loop.
 */
#include "workspace/csv_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

// Gathers every line the cursor yields. Next fills the view and returns false at the end of the
// text, so an empty text gives no lines at all.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  CsvLineCursor cursor(text);
  // Each view is copied into an owned string, so the result no longer depends on the lines'
  // storage.
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

TEST(CsvLines, EveryLineEndEndsALineAndAFinalOneOpensNone) {
  using L = std::vector<std::string>;
  // Worked case: "a\r\r\nb\n\rc" gives "a" ended by CR, an empty line ended by CRLF, "b" ended by
  // LF, an empty line ended by CR, then "c" running to the end, five lines in all.
  const std::pair<std::string, L> cases[] = {
      {"a;b\n1;2\n", {"a;b", "1;2"}},
      {"a;b\n1;2", {"a;b", "1;2"}},
      {"a;b\r\n1;2\r\n", {"a;b", "1;2"}},
      {"a;b\r1;2\r", {"a;b", "1;2"}},  // a lone CR ends the line: the records stay apart
      {"a\r\r\nb\n\rc", {"a", "", "b", "", "c"}},
      {"a\n\n1\n", {"a", "", "1"}},  // an empty line inside is an observation
      {"\n\n\n", {"", "", ""}},
      {"", {}},
      {"x", {"x"}},
  };
  // PrintToString escapes the control characters, so a failing input shows its CR and LF.
  for (const auto& [text, expected] : cases) EXPECT_EQ(Lines(text), expected) << testing::PrintToString(text);
}

TEST(CsvLines, LineEndsAndBrokenOffReads) {
  EXPECT_FALSE(HasLineEnd("a;b"));
  EXPECT_TRUE(HasLineEnd("a;b\r"));
  // Only the part up to the last line end is kept: "3;" has no line end and is dropped, and with
  // no line end at all nothing is left.
  EXPECT_EQ(CompleteLines("a;b\n1;2\n3;"), "a;b\n1;2\n");
  EXPECT_EQ(CompleteLines("a;b\r\n1"), "a;b\r\n");
  EXPECT_EQ(CompleteLines("a;b"), "");
  EXPECT_EQ(StripByteOrderMark("\xEF\xBB\xBF"
                               "a;b\n"),
            "a;b\n");
  // The mark is removed only at the very start of the text; later in the text it stays as ordinary
  // bytes.
  EXPECT_EQ(StripByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
}

TEST(CsvValues, PointAndCommaDecimalsOtherwiseMissing) {
  const double inf = std::numeric_limits<double>::infinity();
  // Surrounding spaces are allowed, an exponent may follow a comma decimal, and a bare trailing
  // point still reads as a whole number.
  const std::pair<std::string, double> numbers[] = {
      {"1,5", 1.5},   {"2.5", 2.5},       {"-0.25", -0.25}, {"+3", 3},      {" 7 ", 7},
      {"1E20", 1e20}, {"1,5E-7", 1.5e-7}, {"+Inf", inf},    {"-Inf", -inf}, {"1.", 1},
  };
  std::string scratch;
  for (const auto& [field, expected] : numbers) EXPECT_EQ(ReadCsvValue(field, scratch), expected) << field;
  // The two-argument string keeps the NUL byte inside the field. A leading tab, a mix of both
  // marks, quotes and a separator all make the field missing, as does any spelling of NaN.
  const std::string missing[] = {"", "abc", "Nan", "NaN", "1.000,5", "1;2", "\"1\"", std::string("1\0", 2), "\t1"};
  for (const auto& field : missing) EXPECT_TRUE(std::isnan(ReadCsvValue(field, scratch))) << field;
}

TEST(CsvRows, RaggedLinesEmptyLinesAndSurplusFields) {
  // Worked example with 3 columns: "4" is padded with two missing values, the empty line is a
  // whole row of missing values, "5;6;7;8;9" drops 8 and 9, and ";x;9,5" gives missing, missing
  // and 9.5.
  const CsvColumns read = ReadCsvRows(CsvRecordReader("1;2;3\n4\n\n5;6;7;8;9\n;x;9,5\n"), 3);
  const TVal& columns = read.Columns;
  ASSERT_EQ(columns.size(), 3u);
  const double m = kMissing;
  const TVal expected = {{1, 4, m, 5, m}, {2, m, m, 6, m}, {3, m, m, 7, 9.5}};
  for (std::size_t j = 0; j < 3; ++j) {
    ASSERT_EQ(columns[j].size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      if (std::isnan(expected[j][i]))
        EXPECT_TRUE(std::isnan(columns[j][i])) << j << "," << i;
      else
        EXPECT_EQ(columns[j][i], expected[j][i]) << j << "," << i;
    }
  }
  // Only "x" is a field that holds something else than a number; empty fields are no such.
  EXPECT_EQ(read.NotNumbers, (std::vector<std::size_t>{0, 1, 0}));
  // The empty middle line counts as a record, and the last line counts even without a line end.
  EXPECT_EQ(CountCsvRecords(CsvRecordReader("1\n\n2")), 3u);
}

std::vector<std::vector<std::string>> Records(std::string_view text, CsvDialect dialect) {
  std::vector<std::vector<std::string>> records;
  CsvRecordReader reader(text, dialect);
  // Each record's views are copied into strings before the reader moves on to the next record.
  for (std::vector<std::string_view> fields; reader.Next(fields);) records.emplace_back(fields.begin(), fields.end());
  return records;
}

TEST(CsvRecords, SeparatorsQuotesAndLineBreaksInsideQuotes) {
  using R = std::vector<std::vector<std::string>>;
  // The second member switches quote handling on, as the "/QUOTES" cases below show.
  const CsvDialect semicolon{';', false}, comma{',', false}, tab{'\t', false};
  const CsvDialect quoted{',', true}, quoted_semicolon{';', true};
  // With quoting, a doubled quote inside a quoted field becomes one quote. A quoted field may hold
  // LF and CRLF, and "a\n\n" gives a last record with one empty field.
  const std::tuple<std::string, CsvDialect, R> cases[] = {
      {"a,b\n1,2\n", comma, {{"a", "b"}, {"1", "2"}}},
      {"a\tb\n1,5\t2", tab, {{"a", "b"}, {"1,5", "2"}}},
      {"a,b\n", semicolon, {{"a,b"}}},
      // Without /QUOTES a quote is an ordinary character and a separator always separates.
      {"\"a,b\",c", comma, {{"\"a", "b\"", "c"}}},
      {"\"a,b\",c\n\"x \"\"y\"\"\",2", quoted, {{"a,b", "c"}, {"x \"y\"", "2"}}},
      {"\"line\nbreak\",\"cr\r\nlf\"\r\n3,4", quoted, {{"line\nbreak", "cr\r\nlf"}, {"3", "4"}}},
      {"\"\",,\"\"\n", quoted, {{"", "", ""}}},
      {"a;\"b;c\"\r1;2\r", quoted_semicolon, {{"a", "b;c"}, {"1", "2"}}},
      {"1,x\"y\"\n", quoted, {{"1", "x\"y\""}}},  // a quote inside an unquoted field stays
      {"\"open,end", quoted, {{"open,end"}}},     // an unclosed quote runs to the end
      {"a\n\n", quoted, {{"a"}, {""}}},
      {"", quoted, {}},
  };
  for (const auto& [text, dialect, expected] : cases)
    EXPECT_EQ(Records(text, dialect), expected) << testing::PrintToString(text);
}

TEST(CsvWriting, DialectsQuoteNamesAndACommaSeparatorTakesDecimalPoints) {
  DataTable table;
  table.VarNames = {"a", "say \"hi\""};
  table.Data = {{1.5}, {kMissing}};
  table.ObsCount = 1;
  std::string text;
  // The quoted dialect quotes every name and doubles the quotes inside it, and a missing value is
  // written as "Nan".
  AppendCsvHeader(text, table, {',', true});
  AppendCsvRow(text, table, 0, {',', true});
  // With a tab separator the decimal mark becomes a comma, so 1.5 is written as "1,5". With a
  // comma separator it stays a point.
  AppendCsvHeader(text, table, {'\t', false});
  AppendCsvRow(text, table, 0, {'\t', false});
  EXPECT_EQ(text, "\"a\",\"say \"\"hi\"\"\"\n1.5,Nan\na\tsay \"hi\"\n1,5\tNan\n");
}

TEST(CsvWriting, HeaderAndRowsWithCommaDecimalsAndNan) {
  DataTable table;
  table.VarNames = {"a", "b_c", "d"};
  table.Data = {{1.5, -2}, {kMissing, 1e20}, {std::numeric_limits<double>::infinity(), 0.1}};
  table.ObsCount = 2;
  std::string text;
  // With no dialect given, the default writes ';' separators and comma decimals, as the expected
  // text shows.
  AppendCsvHeader(text, table);
  for (int row = 0; row < table.ObsCount; ++row) AppendCsvRow(text, table, row);
  // Whole numbers carry no decimals, 1e20 is written as "1E20" and infinity as "+Inf".
  EXPECT_EQ(text, "a;b_c;d\n1,5;Nan;+Inf\n-2;1E20;0,1\n");
}

}  // namespace
