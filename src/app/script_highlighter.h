#pragma once

#include <QColor>
#include <QSyntaxHighlighter>

// Colours the statements of the terminal and the journal by the word rules of the command
// language: the command word (known to the keyword table, or not), comments, quoted stretches,
// "{{ }}" and "[[ ]]" substitutions and option words. It only colours; the runner reads the text
// as it is.
class ScriptHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  enum class Kind { Command, UnknownCommand, Comment, Quote, Substitution, Option };

  explicit ScriptHighlighter(QTextDocument* document);

  // The text colour of a kind; an unknown command keeps the pane's colour and gets a red wave
  // underline of this colour. All are readable on the panes' black background.
  static QColor Colour(Kind kind);

 protected:
  void highlightBlock(const QString& text) override;
};
