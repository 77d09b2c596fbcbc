/*
 * Exercises the output document through TestSession. WriteOutput appends HTML fragments,
 * html::Table builds tables, html::Number formats by the session settings, and script commands
 * such as print, clrscr, output and $norep change session.OutputHTML. The JournalFiles fixture
 * gives each test its own temporary folder for JournalSave and TerminalLoad. Both take their file
 * names from answers queued on the test window, and an empty queue stands for a cancelled dialog.
 * Each test builds its own TestSession, so no state carries over between tests.
 */
#include "session/output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/journal.h"
#include "test_session.h"

namespace {

// WriteOutput gives a bare <td> the lime colour, leaves a styled one alone, and adds <br> after
// every fragment, the empty one included.
TEST(Output, PlainCellsBecomeLimeAndEveryFragmentEndsTheLine) {
  TestSession test;
  WriteOutput(test.session, "<table><tr><td>a</td><td style=\"color: red;\">b</td></tr></table>");
  WriteOutput(test.session, "");
  EXPECT_EQ(test.Output(),
            "<table><tr><td style=\"color: lime;\">a</td><td style=\"color: red;\">b</td></tr></table><br><br>");
  // The builder itself writes plain cells; the lime colour is added only when a fragment is
  // written out.
  EXPECT_EQ(html::Table().Row({"x", "1"}).Html(), "<table><tr><td>x</td><td>1</td></tr></table>");
}

TEST(Output, TableCellsEscapeTextButKeepMarkupAndNumbers) {
  TestSession test;
  // With '.' as the separator, Number shows 2.5 rather than 2,5.
  test.session.settings.DecimalSeparator = '.';
  using html::Cell;
  // Header cells are bold and escaped. Plain text and Bold text are escaped. Cell() is empty and
  // Spacer gives five non-breaking spaces. Markup passes unchanged, and Number formats by the
  // settings.
  const std::string table = html::Table()
                                .Header({"a<b>&c", " [freq] "})
                                .Row({"x&y", Cell(), Cell::Bold("<i>"), Cell::Spacer(), Cell::Markup("R²<sub>P</sub>"),
                                      Cell::Number(test.session, 2.5)})
                                .Html();
  EXPECT_EQ(table,
            "<table><tr><td><b>a&lt;b&gt;&amp;c</b></td><td><b> [freq] </b></td></tr>"
            "<tr><td>x&amp;y</td><td></td><td><b>&lt;i&gt;</b></td><td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td>"
            "<td>R²<sub>P</sub></td><td>2.5</td></tr></table>");
}

TEST(Output, NumbersFollowTheSeparatorAndDisplayDigits) {
  TestSession test;
  // The defaults here are ',' and 15 digits, and kMissing shows as Nan.
  EXPECT_EQ(html::Number(test.session, 1.0 / 3.0), "0,333333333333333");
  EXPECT_EQ(html::Number(test.session, kMissing), "Nan");
  test.session.settings.DisplayDigits = 3;
  EXPECT_EQ(html::Number(test.session, 1.0 / 3.0), "0,333");
  // Outside 1 .. 15 the nearest end of the range holds.
  test.session.settings.DisplayDigits = 0;
  // A setting of 0 acts as 1 digit, so 2.7 rounds to 3. A setting of 40 acts as 15, so 0.1 + 0.2
  // shows as 0,3.
  EXPECT_EQ(html::Number(test.session, 2.7), "3");
  test.session.settings.DisplayDigits = 40;
  EXPECT_EQ(html::Number(test.session, 0.1 + 0.2), "0,3");
  test.session.settings.DecimalSeparator = '&';
  EXPECT_EQ(html::Number(test.session, 0.1 + 0.2), "0&amp;3") << "a separator that is markup is escaped";
}

TEST(Output, DocumentIsValidUtf8WhateverAScriptHolds) {
  // NUL and every byte outside a well-formed UTF-8 sequence becomes U+FFFD; well-formed text of
  // one to four bytes a character passes unchanged.
  const std::string bad = "\xEF\xBF\xBD";
  // Each script prints one line, so the document must be the cleaned text followed by one <br>.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("print a\0b", 9), "a" + bad + "b"},
      {"print a\xFF"
       "b",
       "a" + bad + "b"},
      {"print \xC0\xAF", bad + bad},                      // an overlong "/"
      {"print \xED\xA0\x80", bad + bad + bad},            // a surrogate
      {"print \xF4\x90\x80\x80", bad + bad + bad + bad},  // above U+10FFFF
      {"print x\xE2\x82", "x" + bad + bad},               // cut off at the end
      {"print \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
  };
  for (const auto& [script, shown] : cases) {
    TestSession test;
    test.Run(script);
    EXPECT_EQ(test.Output(), shown + "<br>") << script;
  }
}

TEST(Output, ClearingWorksWhileSuppressed) {
  TestSession test;
  // $norep 1 sets SuppressOutput, yet clrscr still empties the document down to a single <br>.
  test.Run("print a\n$norep 1\nclrscr");
  EXPECT_EQ(test.session.OutputHTML, "<br>") << "clrscr removes the banner too";
  EXPECT_TRUE(test.session.SuppressOutput);
  // The output word is matched in upper case as well.
  test.Run("$norep 0\noutput CLR");
  EXPECT_EQ(test.session.OutputHTML, "<br><br>");
}

TEST(Output, OutputCommandWords) {
  TestSession test;
  // "output copy" places the whole document on the window clipboard. A bare "output" or an unknown
  // word leaves the document unchanged, and "output rend" opens exactly one URL through the
  // desktop.
  test.Run("print x\noutput copy");
  EXPECT_EQ(test.window.clipboard, test.session.OutputHTML);
  const std::string before = test.session.OutputHTML;
  test.Run("output\noutput other");
  EXPECT_EQ(test.session.OutputHTML, before);
  test.Run("output rend");
  ASSERT_EQ(test.desktop.opened_urls.size(), 1u);
}

class JournalFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes running side by side from sharing a
    // folder; TearDown removes it with its contents.
    dir_ = std::filesystem::temp_directory_path() / ("tavex-journal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(JournalFiles, SavedJournalLoadsBackAsAScript) {
  TestSession test;
  test.Run("print a // note\nprint b");
  const auto file = (dir_ / "journal.txt").string();
  // The queued answer is the file name the save dialog returns.
  test.window.dialog_answers.push_back(file);
  JournalSave(test.session);
  EXPECT_EQ(test.session.Result.LastError, 0);

  TestSession other;
  other.window.dialog_answers.push_back(file);
  TerminalLoad(other.session);
  // The saved journal keeps the line with its // note. It loads into the terminal joined by \n,
  // with no trailing newline.
  EXPECT_EQ(other.window.terminal, "print a // note\nprint b");
}

TEST_F(JournalFiles, EmptyJournalGivesEmptyFileAndLoadHandlesLineEnds) {
  TestSession test;
  const auto empty = (dir_ / "empty.txt").string();
  test.window.dialog_answers.push_back(empty);
  JournalSave(test.session);
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);

  const auto mixed = (dir_ / "mixed.txt").string();
  // CRLF, a lone CR and LF all become \n, and a last line without an ending is kept.
  std::ofstream(mixed, std::ios::binary) << "a\r\nb\rc\nlast";
  test.window.dialog_answers.push_back(mixed);
  TerminalLoad(test.session);
  EXPECT_EQ(test.window.terminal, "a\nb\nc\nlast");
}

TEST_F(JournalFiles, CancelAndFailures) {
  TestSession test;
  test.window.SetTerminalText("keep");
  // With no queued answer the dialog counts as cancelled; a missing file is likewise passed over
  // quietly.
  TerminalLoad(test.session);  // cancelled
  test.window.dialog_answers.push_back((dir_ / "nope.txt").string());
  TerminalLoad(test.session);  // missing file: no message
  EXPECT_EQ(test.window.terminal, "keep");
  EXPECT_EQ(test.session.Result.LastError, 0);

  // A folder given as the file cannot be read, which gives error 3 with the system's message.
  // Result is reset afterwards so the next check starts from LastError 0.
  test.window.dialog_answers.push_back(dir_.string());
  TerminalLoad(test.session);  // nothing read: the terminal stays
  EXPECT_EQ(test.window.terminal, "keep");
  EXPECT_EQ(test.session.Result.LastError, 3);
  EXPECT_EQ(test.session.Result.LastErrorText, dir_.string() + ": Is a directory");
  test.session.Result = Tresult{};

  test.window.dialog_answers.push_back((dir_ / "no-such-dir" / "j.txt").string());
  JournalSave(test.session);
  EXPECT_EQ(test.session.Result.LastError, 3);
  EXPECT_NE(test.session.Result.LastErrorText.find("No such file"), std::string::npos);
}

}  // namespace
