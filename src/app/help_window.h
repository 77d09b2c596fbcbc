#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

// The reference that ships with the program, rendered from its Markdown, with a search field.
// A top-level window of its own that does not keep the program going.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(const QStringList& folders, QWidget* parent = nullptr);

  // Shows the window with `topic` (a command word, or a function as "$NAME") at the top and
  // selected; an empty or unknown topic shows the beginning.
  void ShowTopic(const QString& topic);

  // Selects the next place that holds `text`, from the selection on and round to the start.
  bool FindNext(const QString& text);

  QLineEdit* Search;
  QLabel* SearchResult;
  QTextBrowser* View;

 private:
  bool GoToTopic(const QString& topic);
  void ShowSelectionAtTop();
};
