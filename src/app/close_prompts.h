#pragma once

#include <QString>

class QWidget;

// The questions the main window asks before it closes.
enum class CloseQuestion {
  StopRun,      // a script is running
  SaveChanges,  // journal lines or output are not saved
};

struct CloseAnswer {
  enum Choice { Yes, No, Cancel };  // StopRun: stop / -, cancel; SaveChanges: save, discard, cancel
  Choice choice = Cancel;
  bool dont_ask_again = false;  // offered with SaveChanges only
};

// The question's text: what is at stake.
QString CloseQuestionText(CloseQuestion question, bool journal, bool output);

// Asks a person with a message box.
CloseAnswer AskWithMessageBox(QWidget* parent, CloseQuestion question, const QString& text);
