#pragma once

#include <QTextBrowser>
#include <string>

// The output pane (IpHtmlPanel1). Appends each fragment where the document ends instead of
// reloading the whole document, so an append stays cheap however long the output grows.
class OutputPane : public QTextBrowser {
  Q_OBJECT

 public:
  explicit OutputPane(QWidget* parent = nullptr);

  void AppendFragment(const std::string& fragment);
  void ReplaceDocument(const std::string& document);
  void ScrollToBottom();
};
