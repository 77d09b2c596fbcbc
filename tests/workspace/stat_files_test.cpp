/*
 * Checks SPSS, Stata and SAS files read and written through ReadStat. The program's own export
 * must round-trip with renamed names and value labels. Files written directly through ReadStat's
 * writer cover texts, user-missing values and dates. Damaged files must leave the table, labels
 * and variable list unchanged, and a failed export must leave the old file. Snapshot here also
 * records every value label, so a round trip or a failure can be compared as one text.
 */
#include <gtest/gtest.h>
#include <readstat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/text_file.h"
#include "session/word_rules.h"
#include "table_fixture.h"
#include "temp_dir.h"
#include "test_session.h"
#include "workspace/csv_io.h"

namespace {

constexpr double kNaN = kMissing;

// The table, its labels and the variable list as one text, so a failure can be shown to change
// nothing and a round trip to keep everything.
std::string Snapshot(Session& session) {
  std::string text;
  AppendCsvHeader(text, session.Table);
  for (int row = 0; row < session.Table.ObsCount; ++row) AppendCsvRow(text, session.Table, row);
  for (int v = 0; v < session.Table.VarCount(); ++v)
    for (const auto& label : session.Table.LabelsOf(v))
      text += session.Table.VarNames[v] + ":" + std::to_string(label.Value) + "=" + label.Text + "\n";
  for (int k = 0; k < session.Window.VariableListCount(); ++k) text += " " + session.Window.VariableListItem(k);
  return text;
}

void SetLabelledTable(Session& s) {
  s.Table = DataTable{};
  // The point and the brackets in two of the names force a rename on export. Variable 2 carries
  // the non-integer label value 0.5.
  s.Table.VarNames = {"exer.level", "income_[EUR]", "weight"};
  s.Table.Data = {{1, 2, 3, kNaN, 2}, {1500.25, -3, 0, 123456789012345, kNaN}, {0.5, 1e-7, 2, 1e20, 1}};
  s.Table.ObsCount = 5;
  s.Table.SetLabels(0, {{1, "none"}, {2, "some"}, {3, "frequent"}});
  s.Table.SetLabels(2, {{0.5, "half"}, {2, "double"}});
}

TEST(StatFiles, OwnExportRoundTripsThroughSavAndDta) {
  TempDir dir;
  // The upper-case "DATA.DTA" shows the format is still recognised.
  for (const std::string name : {"data.sav", "data.zsav", "DATA.DTA"}) {
    SCOPED_TRACE(name);
    TestSession test;
    Session& s = test.session;
    SetLabelledTable(s);
    const TVal written = s.Table.Data;
    test.Run("export " + dir.File(name));
    ASSERT_EQ(s.Result.LastError, 0) << s.Result.LastErrorText;
    // Points and brackets are no part of a name in either format; the labels go with the new name.
    EXPECT_NE(test.Output().find("variable name \"income_[EUR]\" is changed to \"income__EUR_\""), std::string::npos);
    EXPECT_NE(test.Output().find("variable name \"exer.level\" is changed to \"exer_level\""), std::string::npos);

    // The table is emptied so names, values and labels all come back from the file.
    s.Table = DataTable{};
    test.Run("import " + dir.File(name));
    ASSERT_EQ(s.Result.LastError, 0) << s.Result.LastErrorText;
    EXPECT_EQ(s.Table.VarNames, (std::vector<std::string>{"exer_level", "income__EUR_", "weight"}));
    ASSERT_EQ(s.Table.ObsCount, 5);
    for (std::size_t v = 0; v < written.size(); ++v)
      EXPECT_TRUE(prep_test::SameValues(s.Table.Data[v], written[v]))
          << s.Table.VarNames[v] << " = " << prep_test::Show(s.Table.Data[v]);
    ASSERT_EQ(s.Table.LabelsOf(0).size(), 3u);
    EXPECT_EQ(s.Table.LabelsOf(0)[2].Text, "frequent");
    EXPECT_TRUE(s.Table.LabelsOf(1).empty());
    // Stata labels whole numbers only.
    const bool stata = name.ends_with(".DTA");
    // Of the labels 0.5 and 2, Stata keeps only 2.
    ASSERT_EQ(s.Table.LabelsOf(2).size(), stata ? 1u : 2u);
    EXPECT_EQ(s.Table.LabelsOf(2).back().Text, "double");
  }
}

// Holds every byte ReadStat writes, so the file is built in memory first.
struct WrittenFile {
  std::string bytes;
};

// Data-writer callback: it appends the chunk to the WrittenFile passed as context and reports the
// whole length as written.
ssize_t Collect(const void* data, size_t length, void* context) {
  static_cast<WrittenFile*>(context)->bytes.append(static_cast<const char*>(data), length);
  return static_cast<ssize_t>(length);
}

// A file written by ReadStat itself: a text variable, a labelled number with a user-defined
// missing value (SPSS only) and a date. (Debian's ReadStat 1.1.8 crashes writing .por files, so
// those are read only in the damaged-file test.)
std::string WriteWithReadStat(const std::string& format) {
  WrittenFile file;
  readstat_writer_t* writer = readstat_writer_init();
  readstat_set_data_writer(writer, Collect);
  const bool stata = format == "dta";
  const bool sas = format == "xpt" || format == "sas7bdat";
  // Stata files use version 118 and xport files version 8; the other formats keep their defaults.
  if (stata) readstat_writer_set_file_format_version(writer, 118);
  if (format == "xpt") readstat_writer_set_file_format_version(writer, 8);
  // The label set holds int32 values for Stata, double values for SPSS, and none for SAS.
  readstat_label_set_t* labels =
      sas ? nullptr : readstat_add_label_set(writer, stata ? READSTAT_TYPE_INT32 : READSTAT_TYPE_DOUBLE, "agree");
  if (labels != nullptr && stata) {
    readstat_label_int32_value(labels, 1, "yes");
    readstat_label_int32_value(labels, 2, "no");
  } else if (labels != nullptr) {
    readstat_label_double_value(labels, 1, "yes");
    readstat_label_double_value(labels, 2, "no");
  }
  readstat_variable_t* city = readstat_add_variable(writer, "city", READSTAT_TYPE_STRING, 8);
  readstat_variable_t* answer = readstat_add_variable(writer, "answer", READSTAT_TYPE_DOUBLE, 0);
  readstat_variable_t* born = readstat_add_variable(writer, "born", READSTAT_TYPE_DOUBLE, 0);
  if (labels != nullptr) readstat_variable_set_label_set(answer, labels);
  if (format == "sav") readstat_variable_add_missing_double_value(answer, 99);
  readstat_variable_set_format(born, stata ? "%td" : sas ? "DATE9" : "DATE11");

  const long rows = 4;
  // Exactly one begin call matches a given format, and all four are written with 4 rows.
  if (format == "sav") readstat_begin_writing_sav(writer, &file, rows);
  if (stata) readstat_begin_writing_dta(writer, &file, rows);
  if (format == "xpt") readstat_begin_writing_xport(writer, &file, rows);
  if (format == "sas7bdat") readstat_begin_writing_sas7bdat(writer, &file, rows);
  const char* cities[] = {"Oslo", "Bonn", "", "Oslo"};
  const double answers[] = {1, 2, 99, kNaN};
  for (long row = 0; row < rows; ++row) {
    readstat_begin_row(writer);
    readstat_insert_string_value(writer, city, cities[row]);
    if (std::isnan(answers[row]))
      readstat_insert_missing_value(writer, answer);
    else
      readstat_insert_double_value(writer, answer, answers[row]);
    // Stata and SAS get 0, 100, 200 and 300 as dates; SPSS gets values near 1e10.
    readstat_insert_double_value(writer, born, stata || sas ? 100.0 * row : 1e10 + row);
    readstat_end_row(writer);
  }
  // The writer must report success for every format, or the bytes read back would mean nothing.
  EXPECT_EQ(readstat_end_writing(writer), READSTAT_OK) << format;
  readstat_writer_free(writer);
  return file.bytes;
}

TEST(StatFiles, FilesWrittenByReadStatItself) {
  TempDir dir;
  struct Case {
    std::string format;
    double user_missing;  // what 99 reads as
    bool labelled;
    std::string unit;
  };
  // SPSS reads 99 as missing because the writer declared it user-missing there; the other formats
  // keep 99. SAS files carry no labels.
  const Case cases[] = {
      {"sav", kNaN, true, "seconds since 14 October 1582"},
      {"dta", 99, true, "days since 1 January 1960"},
      {"xpt", 99, false, "days since 1 January 1960"},
      {"sas7bdat", 99, false, "days since 1 January 1960"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string name = dir.File("written." + c.format);
    { std::ofstream(name, std::ios::binary) << WriteWithReadStat(c.format); }
    TestSession test;
    Session& s = test.session;
    test.Run("import " + name);
    ASSERT_EQ(s.Result.LastError, 0) << s.Result.LastErrorText;
    ASSERT_EQ(s.Table.VarNames.size(), 3u);
    // The name's case may differ by format, so it is compared in lower case.
    EXPECT_EQ(AsciiLower(s.Table.VarNames[0]), "city");
    // Texts become codes in sorted order; the empty text is missing.
    EXPECT_TRUE(prep_test::SameValues(s.Table.Data[0], Txlist{2, 1, kNaN, 2}))
        << "city"
        << " = " << prep_test::Show(s.Table.Data[0]);
    ASSERT_EQ(s.Table.LabelsOf(0).size(), 2u);
    EXPECT_EQ(s.Table.LabelsOf(0)[0].Text, "Bonn");
    EXPECT_EQ(s.Table.LabelsOf(0)[1].Text, "Oslo");
    EXPECT_TRUE(prep_test::SameValues(s.Table.Data[1], Txlist{1, 2, c.user_missing, kNaN}))
        << "answer"
        << " = " << prep_test::Show(s.Table.Data[1]);
    EXPECT_EQ(s.Table.LabelsOf(1).size(), c.labelled ? 2u : 0u);
    const std::string output = test.Output();
    // The output names the text variable that was turned into codes, and the date variable with
    // its unit.
    EXPECT_NE(output.find("in " + s.Table.VarNames[0] + ".</font>"), std::string::npos) << output;
    EXPECT_NE(output.find(s.Table.VarNames[2] + " in " + c.unit), std::string::npos) << output;
  }
}

TEST(StatFiles, DamagedFilesNameTheReasonAndChangeNothing) {
  TempDir dir;
  const std::string good = WriteWithReadStat("sav");
  const std::string good_dta = WriteWithReadStat("dta");
  std::filesystem::create_directory(dir.File("folder.sav"));
  struct Case {
    std::string name;
    std::string bytes;
    int code;
    std::string text;  // the start of the red line
  };
  // Each case writes the given bytes under a name whose extension picks the format, so CSV text
  // named .dta, half files and noise must all fail with code 3.
  const Case cases[] = {
      {"empty.sav", "", 3, "[IMPORT] cannot read \""},
      {"csv.dta", "a;b\n1;2\n", 3, "[IMPORT] cannot read \""},
      {"half.sav", good.substr(0, good.size() / 2), 3, "[IMPORT] cannot read \""},
      {"half.dta", good_dta.substr(0, good_dta.size() / 2), 3, "[IMPORT] cannot read \""},
      {"noise.sas7bdat", std::string(4096, '\x7f'), 3, "[IMPORT] cannot read \""},
      {"noise.xpt", std::string(100, 'x'), 3, "[IMPORT] cannot read \""},
      {"noise.por", std::string(600, '0'), 3, "[IMPORT] cannot read \""},
  };
  TestSession test;
  Session& s = test.session;
  SetLabelledTable(s);
  const std::string before = Snapshot(s);
  for (const auto& c : cases) {
    { std::ofstream(dir.File(c.name), std::ios::binary) << c.bytes; }
    test.Run("import " + dir.File(c.name));
    EXPECT_EQ(s.Result.LastError, c.code) << c.name;
    // rfind with position 0 tests for a prefix: the message must start with the text, the quoted
    // path and ": ".
    EXPECT_EQ(s.Result.LastErrorText.rfind(c.text + dir.File(c.name) + "\": ", 0), 0u) << s.Result.LastErrorText;
    // The prefix is the text, the path and 3 more characters, so a length above text plus path
    // plus 4 leaves at least two characters of reason.
    EXPECT_GT(s.Result.LastErrorText.size(), c.text.size() + dir.File(c.name).size() + 4) << "a reason follows";
    EXPECT_EQ(Snapshot(s), before) << c.name;
  }
  // A folder or a missing file gives the same codes and messages as for CSV files.
  test.Run("import " + dir.File("folder.sav"));
  EXPECT_EQ(s.Result.LastError, 3);
  EXPECT_EQ(s.Result.LastErrorText, "Is a directory");
  test.Run("import " + dir.File("nosuch.dta"));
  EXPECT_EQ(s.Result.LastError, 2);
  EXPECT_EQ(s.Result.LastErrorText, "[IMPORT]: File does not exist!");
  EXPECT_EQ(Snapshot(s), before);
}

TEST(StatFiles, FailedExportLeavesTheOldFile) {
  TempDir dir;
  TestSession test;
  Session& s = test.session;
  SetLabelledTable(s);
  const std::string name = dir.File("kept.dta");
  { std::ofstream(name) << "old"; }
  // 1e308 lies beyond the largest number Stata stores.
  s.Table.Data[1][0] = 1e308;
  test.Run("export " + name);
  EXPECT_EQ(s.Result.LastError, 3);
  EXPECT_FALSE(s.Result.LastErrorText.empty());
  EXPECT_EQ(ReadTextFile(name).text, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator{}), 1);
  // A missing folder yields the system's message with code 3.
  test.Run("export " + dir.File("no/such/folder.sav"));
  EXPECT_EQ(s.Result.LastError, 3);
  EXPECT_EQ(s.Result.LastErrorText, "No such file or directory");
}

}  // namespace
