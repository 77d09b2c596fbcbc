#include "app/script_highlighter.h"

#include <QTextBlock>
#include <QTextLayout>
#include <cstring>
#include <optional>

#include "window_fixture.h"

namespace {

using Kind = ScriptHighlighter::Kind;

struct Case {
  const char* line;
  const char* at;                // the first occurrence of this text in the line, after `after` if given
  std::optional<Kind> expected;  // nothing: the pane's own colour
  const char* after = "";
};

const Case kCases[] = {
    {"print a b", "print", Kind::Command},
    {"print a b", "a", std::nullopt, " "},
    {"PRINT x", "PRINT", Kind::Command},
    {"$seed 42", "$seed", Kind::Command},
    {"$seed 42", "42", std::nullopt},
    {"\tprint a", "print", Kind::Command},  // tabs at the start are trimmed away
    {"frobnicate 1", "frobnicate", Kind::UnknownCommand},
    {"print\ta", "print", Kind::UnknownCommand},  // a tab does not separate words
    {"/BETA", "/BETA", Kind::UnknownCommand},
    {"\"print\" a", "print", Kind::UnknownCommand},
    {"\"print\"", "print", Kind::Command},  // the last word loses its quotes
    {"// only a note", "//", Kind::Comment},
    {"// only a note", "note", Kind::Comment},
    {"compute x = 1 // \"q\" {{1}} /BETA", "compute", Kind::Command},
    {"compute x = 1 // \"q\" {{1}} /BETA", "\"q", Kind::Comment},
    {"compute x = 1 // \"q\" {{1}} /BETA", "{{", Kind::Comment},
    {"compute x = 1 // \"q\" {{1}} /BETA", "/BETA", Kind::Comment},
    {"print \"a b\" c", "\"a", Kind::Quote},
    {"print \"a b\" c", "b\"", Kind::Quote},
    {"print \"a b\" c", "c", std::nullopt},
    {"print \"http://x\"", "http", Kind::Quote},  // the comment starts inside quotes too
    {"print \"http://x\"", "//x", Kind::Comment},
    {"print \"open to the end", "end", Kind::Quote},
    {"compute y = {{1 + 1}}", "{{", Kind::Substitution},
    {"compute y = {{1 + 1}}", "+", Kind::Substitution},
    {"compute y = {{1 + 1}}", "}}", Kind::Substitution},
    {"compute y = {{1 + 1}}", "=", std::nullopt},
    {"print [[k*2]] k", "[[", Kind::Substitution},
    {"print [[k*2]] k", "]]", Kind::Substitution},
    {"print [[k*2]] k", "k", std::nullopt, "]] "},
    {"print {{unclosed", "{{", std::nullopt},
    {"print \"{{1}}\"", "1", Kind::Substitution},
    {"{{1}}x a", "{{", Kind::Substitution},  // a command word made when the line is read
    {"{{1}}x a", "x", std::nullopt},
    {"estimate /EDS:m /BETA", "estimate", Kind::Command},
    {"estimate /EDS:m /BETA", "/EDS:m", Kind::Option},
    {"estimate /EDS:m /BETA", "m", Kind::Option, ":"},
    {"estimate /EDS:m /BETA", "/BETA", Kind::Option},
    {"compute y (a + b) / 2", "/", std::nullopt},  // a division, not an option
};

int Position(const Case& c) {
  const QString line = QString::fromUtf8(c.line);
  const qsizetype from = line.indexOf(QString::fromUtf8(c.after));
  return static_cast<int>(line.indexOf(QString::fromUtf8(c.at), from + qsizetype(std::strlen(c.after))));
}

// The kind whose look the pane shows at `position` of `block`, or nothing for the plain text.
std::optional<Kind> Shown(const QTextBlock& block, int position) {
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    if (position < range.start || position >= range.start + range.length) continue;
    const QTextCharFormat& format = range.format;
    if (format.underlineStyle() == QTextCharFormat::WaveUnderline &&
        format.underlineColor() == ScriptHighlighter::Colour(Kind::UnknownCommand))
      return Kind::UnknownCommand;
    const QColor colour = format.foreground().color();
    if (colour == ScriptHighlighter::Colour(Kind::Command)) {
      EXPECT_EQ(format.fontWeight(), QFont::Bold);
      return Kind::Command;
    }
    for (Kind kind : {Kind::Comment, Kind::Quote, Kind::Substitution, Kind::Option})
      if (colour == ScriptHighlighter::Colour(kind)) return kind;
    ADD_FAILURE() << "a look of no kind at " << position;
  }
  return std::nullopt;
}

std::string Name(std::optional<Kind> kind) {
  if (!kind) return "plain";
  const char* const names[] = {"command", "unknown command", "comment", "quote", "substitution", "option"};
  return names[static_cast<int>(*kind)];
}

TEST_F(WindowTest, TerminalAndJournalColourTheWordsOfEachStatement) {
  QStringList lines;
  for (const Case& c : kCases) lines << QString::fromUtf8(c.line);
  Type(lines.join('\n').toStdString());
  // The journal is filled as the runner fills it, one line after another, and shown in full at
  // the end of the run.
  for (const Case& c : kCases) services().AppendJournalLine(c.line);
  services().RunEnded();

  for (QPlainTextEdit* pane : {window().Memo1, window().Memo2}) {
    for (std::size_t k = 0; k < std::size(kCases); ++k) {
      const Case& c = kCases[k];
      const int position = Position(c);
      ASSERT_GE(position, 0) << c.line << " / " << c.at;
      const QTextBlock block = pane->document()->findBlockByNumber(static_cast<int>(k));
      ASSERT_EQ(block.text(), QString::fromUtf8(c.line));
      EXPECT_EQ(Name(Shown(block, position)), Name(c.expected))
          << pane->objectName().toStdString() << ": '" << c.line << "' at '" << c.at << "'";
    }
  }
}

TEST_F(WindowTest, ColoursFollowEditsAndColourNothingTheRunnerWouldNotRead) {
  Type("prin a");
  const QTextBlock block = window().Memo1->document()->firstBlock();
  EXPECT_EQ(Name(Shown(block, 0)), "unknown command");
  QTextCursor cursor(block);
  cursor.setPosition(4);
  cursor.insertText("t");  // typed: "print a"
  EXPECT_EQ(Name(Shown(window().Memo1->document()->firstBlock(), 0)), "command");
  // A run leaves the journal coloured as the terminal was.
  CtrlEnter(window().Memo1);
  EXPECT_EQ(Journal(), "print a");
  EXPECT_EQ(Name(Shown(window().Memo2->document()->lastBlock(), 0)), "command");
  EXPECT_EQ(Name(Shown(window().Memo2->document()->lastBlock(), 6)), "plain");
}

}  // namespace
