/*
 * Tests how the runner splits a statement into words, strips // comments and runs terminal text
 * line by line. It also tests that each line is journaled and that unknown commands are reported.
 * The StatementWords cases call the splitting directly. The Runner cases feed text through
 * TestSession and check the output, the journal and the terminal on the window.
 */
#include "console/runner.h"

#include <gtest/gtest.h>

#include "session/word_rules.h"
#include "test_session.h"

namespace {

using Words = std::vector<std::string>;

TEST(StatementWords, QuotingAndSplittingRules) {
  TestSession test;
  // Blanks separate words, but a tab stays inside a word. In these cases a quoted word loses its
  // quotes, except the first of two quoted words. An unclosed quote runs to the end of the line,
  // and empty or blank text gives one empty word.
  const std::pair<std::string, Words> cases[] = {
      {"print a   b", {"print", "a", "b"}},
      {"print\ta", {"print\ta"}},
      {"\t print a \t", {"print", "a"}},
      {"print \"a b\" \"c d\"", {"print", "\"a b\"", "c d"}},
      {"import \"my data.csv\"", {"import", "my data.csv"}},
      {"print \"a\"", {"print", "a"}},
      {"print \"", {"print", ""}},
      {"print \"unclosed  quote", {"print", "unclosed  quote"}},
      {"", {""}},
      {"   ", {""}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(StatementWords(test.session, text), words) << text;
}

TEST(StatementWords, CommentStartsAtFirstDoubleSlashEvenInQuotes) {
  EXPECT_EQ(SplitComment("print \"http://x\"").working, "print \"http:");
  const LineParts parts = SplitComment("compute x = 1 // note");
  EXPECT_EQ(parts.working, "compute x = 1 ");
  EXPECT_EQ(parts.comment, "// note");
  EXPECT_EQ(SplitComment("// only").working, "");
}

TEST(StatementWords, TypedProtectedBlankBecomesABlank) {
  TestSession test;
  const std::string marker(kProtectedBlank);
  // It turns into a blank before the second split, so it separates words there.
  EXPECT_EQ(StatementWords(test.session, "print a" + marker + "b"), (Words{"print", "a", "b"}));
}

TEST(Runner, ReportsUnknownCommandsAndGoesOn) {
  TestSession test;
  test.Run("Frobnicate 1\nprint next");
  EXPECT_EQ(test.Output(), "<font color=\"red\">Unable to process command: frobnicate</font><br>next<br>");
}

TEST(Runner, FullRunEmptiesTerminalAndJournalsLinesAsTyped) {
  TestSession test;
  test.Run("// only a note\nprint \"a  b\" // shown\n\nprint x");
  EXPECT_EQ(test.Output(), "a  b<br>x<br>");
  EXPECT_EQ(test.window.journal, (Words{"// only a note", "print \"a  b\" // shown", "", "print x"}));
  EXPECT_EQ(test.window.terminal, "");
  EXPECT_FALSE(test.window.run_bar.visible);
}

TEST(Runner, SelectionRunKeepsTheTerminal) {
  TestSession test;
  const std::string terminal = "print 1\nprint 2\nprint 3\nprint 4";
  test.window.SetTerminalText(terminal);
  // The selection covers the second and third lines: offset 8 is just after "print 1\n", and 15
  // characters reach the end of "print 3".
  test.window.selection_start = 8;  // "print 2\nprint 3"
  test.window.selection_length = 15;
  test.window.caret = 23;
  RunTerminal(test.session);
  EXPECT_EQ(test.Output(), "2<br>3<br>");
  EXPECT_EQ(test.window.terminal, terminal);
  EXPECT_EQ(test.window.journal, (Words{"print 2", "print 3"}));
  EXPECT_EQ(test.window.caret, 23);
}

TEST(Runner, RunsTheLinesAsTheyStoodAtTheStart) {
  // Typing into the terminal while a run lets events through (here: a line inserted above the
  // next one at the first chance) neither repeats, skips nor adds a line. CR LF line ends count
  // as line ends.
  TestSession test;
  bool typed = false;
  // The hook fires once, at the first event pass after a line has been journaled, and inserts a
  // line at the top of the terminal.
  test.window.on_process_events = [&] {
    if (typed || test.window.journal.empty()) return;
    typed = true;
    test.window.terminal.insert(0, "print typed\n");
  };
  test.Run("print 1\r\nprint 2\r\nprint 3\r\n");
  EXPECT_TRUE(typed);
  EXPECT_EQ(test.Output(), "1<br>2<br>3<br>");
  EXPECT_EQ(test.window.journal, (Words{"print 1", "print 2", "print 3"}));
}

TEST(Runner, ErrorsAreReportedOnceAfterTheirStatement) {
  TestSession test;
  test.session.Args = {"x"};
  // If the runner did not clear the result record, this stale error would be reported after the
  // first statement.
  SetError(test.session, 5, "stale");
  test.Run("print a\nprint b");
  EXPECT_EQ(test.Output(), "a<br>b<br>") << "the result record is cleared before every statement";
}

TEST(Runner, CommandWordsAreCaseInsensitiveAndHandlersSeeThemAsTyped) {
  TestSession test;
  test.Run("PRINT Hello");
  EXPECT_EQ(test.Output(), "Hello<br>");
  EXPECT_EQ(test.session.Args[0], "PRINT");
}

}  // namespace
