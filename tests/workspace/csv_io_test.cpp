#include "workspace/csv_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  CsvLineCursor cursor(text);
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

TEST(CsvLines, EveryLineEndEndsALineAndAFinalOneOpensNone) {
  using L = std::vector<std::string>;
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
  for (const auto& [text, expected] : cases) EXPECT_EQ(Lines(text), expected) << testing::PrintToString(text);
}

TEST(CsvLines, LineEndsAndBrokenOffReads) {
  EXPECT_FALSE(HasLineEnd("a;b"));
  EXPECT_TRUE(HasLineEnd("a;b\r"));
  EXPECT_EQ(CompleteLines("a;b\n1;2\n3;"), "a;b\n1;2\n");
  EXPECT_EQ(CompleteLines("a;b\r\n1"), "a;b\r\n");
  EXPECT_EQ(CompleteLines("a;b"), "");
  EXPECT_EQ(StripByteOrderMark("\xEF\xBB\xBF"
                               "a;b\n"),
            "a;b\n");
  EXPECT_EQ(StripByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
  EXPECT_EQ(SplitCsvHeader("a;;b;"), (std::vector<std::string_view>{"a", "", "b", ""}));
}

TEST(CsvValues, PointAndCommaDecimalsOtherwiseMissing) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<std::string, double> numbers[] = {
      {"1,5", 1.5},   {"2.5", 2.5},       {"-0.25", -0.25}, {"+3", 3},      {" 7 ", 7},
      {"1E20", 1e20}, {"1,5E-7", 1.5e-7}, {"+Inf", inf},    {"-Inf", -inf}, {"1.", 1},
  };
  std::string scratch;
  for (const auto& [field, expected] : numbers) EXPECT_EQ(ReadCsvValue(field, scratch), expected) << field;
  const std::string missing[] = {"", "abc", "Nan", "NaN", "1.000,5", "1;2", "\"1\"", std::string("1\0", 2), "\t1"};
  for (const auto& field : missing) EXPECT_TRUE(std::isnan(ReadCsvValue(field, scratch))) << field;
}

TEST(CsvRows, RaggedLinesEmptyLinesAndSurplusFields) {
  const TVal columns = ReadCsvRows(CsvLineCursor("1;2;3\n4\n\n5;6;7;8;9\n;x;9,5\n"), 3);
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
  EXPECT_EQ(CountCsvLines(CsvLineCursor("1\n\n2")), 3u);
}

TEST(CsvWriting, HeaderAndRowsWithCommaDecimalsAndNan) {
  DataTable table;
  table.VarNames = {"a", "b_c", "d"};
  table.Data = {{1.5, -2}, {kMissing, 1e20}, {std::numeric_limits<double>::infinity(), 0.1}};
  table.ObsCount = 2;
  std::string text;
  AppendCsvHeader(text, table);
  for (int row = 0; row < table.ObsCount; ++row) AppendCsvRow(text, table, row);
  EXPECT_EQ(text, "a;b_c;d\n1,5;Nan;+Inf\n-2;1E20;0,1\n");
}

}  // namespace
