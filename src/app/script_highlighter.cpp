#include "app/script_highlighter.h"

#include <QTextCharFormat>
#include <cstdint>
#include <vector>

#include "console/keyword_table.h"

namespace {

using Flags = std::uint8_t;
constexpr Flags kCommand = 1, kUnknown = 2, kQuote = 4, kSubstitution = 8, kOption = 16;

struct Span {
  int start, end;
};

void Mark(std::vector<Flags>& flags, Span span, Flags flag) {
  for (int i = span.start; i < span.end; ++i) flags[static_cast<std::size_t>(i)] |= flag;
}

// The runner trims characters of code 32 or below (tabs too) from both ends of a statement.
bool IsTrimmed(QChar c) { return c.unicode() <= 32; }

// Words as the runner splits them: at blanks outside quotes and outside "{{" ... "}}".
std::vector<Span> Words(const QString& text, int length) {
  int first = 0, end = length;
  while (first < end && IsTrimmed(text[first])) ++first;
  while (end > first && IsTrimmed(text[end - 1])) --end;
  std::vector<Span> words;
  bool quoted = false;
  int braces = 0, start = first;
  for (int i = first; i < end; ++i) {
    const QChar c = text[i];
    if (c == u'"') quoted = !quoted;
    if (c == u'{') ++braces;
    if (c == u'}') --braces;
    if (c == u' ' && !quoted && braces < 2) {
      if (i > start) words.push_back({start, i});
      start = i + 1;
    }
  }
  if (end > start) words.push_back({start, end});
  return words;
}

// A quote starts or ends a stretch; an unclosed one runs to the end of the statement.
void MarkQuotes(const QString& text, int length, std::vector<Flags>& flags) {
  int open = -1;
  for (int i = 0; i < length; ++i) {
    if (text[i] != u'"') continue;
    if (open < 0) {
      open = i;
    } else {
      Mark(flags, {open, i + 1}, kQuote);
      open = -1;
    }
  }
  if (open >= 0) Mark(flags, {open, length}, kQuote);
}

// As the substitution finds them: an opening pair, then the first closing pair after it; without
// a closing pair nothing further is replaced.
void MarkSubstitutions(const QString& text, int length, const QString& open, const QString& close,
                       std::vector<Flags>& flags) {
  const QString statement = text.left(length);
  for (qsizetype b = statement.indexOf(open); b >= 0; b = statement.indexOf(open, b)) {
    const qsizetype c = statement.indexOf(close, b + 2);
    if (c < 0) return;
    Mark(flags, {static_cast<int>(b), static_cast<int>(c + 2)}, kSubstitution);
    b = c + 2;
  }
}

// The command word as the dispatcher sees it: the last word of a statement loses one leading and
// one trailing double quote, so a statement that is one quoted word still names its command.
QString CommandWord(const QString& text, Span word, bool only_word) {
  QString command = text.mid(word.start, word.end - word.start);
  if (only_word && command.startsWith(u'"')) command.remove(0, 1);
  if (only_word && command.endsWith(u'"')) command.chop(1);
  return command;
}

bool IsOptionWord(const QString& text, Span word) {
  return word.end - word.start >= 2 && text[word.start] == u'/' && text[word.start + 1].isLetter();
}

QTextCharFormat Coloured(ScriptHighlighter::Kind kind) {
  QTextCharFormat format;
  format.setForeground(ScriptHighlighter::Colour(kind));
  return format;
}

QTextCharFormat FormatOf(Flags flags) {
  using Kind = ScriptHighlighter::Kind;
  QTextCharFormat format;
  if (flags & kSubstitution)
    format = Coloured(Kind::Substitution);
  else if (flags & kCommand)
    format = Coloured(Kind::Command);
  else if (flags & kQuote)
    format = Coloured(Kind::Quote);
  else if (flags & kOption)
    format = Coloured(Kind::Option);
  if (flags & kCommand) format.setFontWeight(QFont::Bold);
  if (flags & kUnknown) {
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(ScriptHighlighter::Colour(Kind::UnknownCommand));
  }
  return format;
}

}  // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QColor ScriptHighlighter::Colour(Kind kind) {
  switch (kind) {
    case Kind::Command:
      return QColor(64, 200, 255);
    case Kind::UnknownCommand:
      return QColor(255, 64, 64);
    case Kind::Comment:
      return QColor(150, 150, 150);
    case Kind::Quote:
      return QColor(255, 170, 100);
    case Kind::Substitution:
      return QColor(230, 140, 255);
    case Kind::Option:
      return QColor(140, 230, 140);
  }
  return QColor(255, 255, 255);
}

void ScriptHighlighter::highlightBlock(const QString& text) {
  // A comment starts at the first "//", inside quotes too.
  const qsizetype comment = text.indexOf(QStringLiteral("//"));
  const int length = comment < 0 ? static_cast<int>(text.size()) : static_cast<int>(comment);
  if (comment >= 0) {
    QTextCharFormat format = Coloured(Kind::Comment);
    format.setFontItalic(true);
    setFormat(length, static_cast<int>(text.size()) - length, format);
  }

  std::vector<Flags> flags(static_cast<std::size_t>(length), 0);
  MarkQuotes(text, length, flags);
  MarkSubstitutions(text, length, QStringLiteral("{{"), QStringLiteral("}}"), flags);
  MarkSubstitutions(text, length, QStringLiteral("[["), QStringLiteral("]]"), flags);
  const std::vector<Span> words = Words(text, length);
  for (std::size_t w = 1; w < words.size(); ++w)
    if (IsOptionWord(text, words[w])) Mark(flags, words[w], kOption);
  if (!words.empty()) {
    const Span first = words.front();
    bool substituted = false;
    for (int i = first.start; i < first.end; ++i)
      substituted = substituted || (flags[static_cast<std::size_t>(i)] & kSubstitution);
    // A command word made by a substitution is only known when the statement runs.
    const QString command = CommandWord(text, first, words.size() == 1);
    // An empty command word (a statement of just "") runs nothing and reports nothing.
    if (!substituted && !command.isEmpty())
      Mark(flags, first, IsKnownCommand(command.toStdString()) ? kCommand : kUnknown);
  }

  for (int start = 0; start < length;) {
    int end = start + 1;
    while (end < length && flags[static_cast<std::size_t>(end)] == flags[static_cast<std::size_t>(start)]) ++end;
    if (flags[static_cast<std::size_t>(start)] != 0)
      setFormat(start, end - start, FormatOf(flags[static_cast<std::size_t>(start)]));
    start = end;
  }
}
