/*
 * Builds the text of the two close questions and asks them with a QMessageBox. One offers to stop
 * a running script; the other offers to save, discard or keep unsaved journal and output. The
 * button the person clicked is mapped to a CloseAnswer.
 */
#include "app/close_prompts.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

QString CloseQuestionText(CloseQuestion question, bool journal, bool output) {
  if (question == CloseQuestion::StopRun) return "A script is still running. Stop it and close Tavex?";
  // With both flags false, the text still names the output.
  const QString what = journal && output ? "The journal and the output have"
                       : journal         ? "The journal has"
                                         : "The output has";
  return what + " changes that are not saved. Save them before Tavex closes?";
}

CloseAnswer AskWithMessageBox(QWidget* parent, CloseQuestion question, const QString& text) {
  QMessageBox box(QMessageBox::Question, "Tavex", text, QMessageBox::NoButton, parent);
  CloseAnswer answer;
  if (question == CloseQuestion::StopRun) {
    QPushButton* stop = box.addButton("Stop and close", QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(stop);
    box.exec();
    // Closing the box by any means other than the stop button counts as Cancel.
    answer.choice = box.clickedButton() == stop ? CloseAnswer::Yes : CloseAnswer::Cancel;
    return answer;
  }
  box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Save);
  // QMessageBox takes ownership of the check box, which is read after exec while the box still
  // exists.
  auto* dont_ask = new QCheckBox("Don't ask again");
  box.setCheckBox(dont_ask);
  const int button = box.exec();
  answer.choice = button == QMessageBox::Save      ? CloseAnswer::Yes
                  : button == QMessageBox::Discard ? CloseAnswer::No
                                                   : CloseAnswer::Cancel;
  answer.dont_ask_again = dont_ask->isChecked();
  return answer;
}
