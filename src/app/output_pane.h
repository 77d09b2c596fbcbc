#pragma once

#include <QTextBrowser>
#include <string>

class QAction;
class QMenu;

// The output pane (IpHtmlPanel1). Appends each fragment where the document ends instead of
// reloading the whole document, so an append stays cheap however long the output grows.
class OutputPane : public QTextBrowser {
  Q_OBJECT

 public:
  explicit OutputPane(QWidget* parent = nullptr);

  void AppendFragment(const std::string& fragment);
  void ReplaceDocument(const std::string& document);
  void ScrollToBottom();

  // "Save output…" and "Close all plot windows" of the context menu; the window decides what
  // they do.
  QAction* SaveAction() const { return save_action_; }
  QAction* ClosePlotsAction() const { return close_plots_action_; }

  // The text's size in steps from the usual size (one point a step).
  void SetZoom(int steps);
  // The pane's usual context menu with "Copy table" (for the table under `position`), the save
  // and close entries added; the caller owns it.
  QMenu* BuildContextMenu(const QPoint& position);
  // Puts the table at document position `position` on the clipboard as tab-separated text and
  // as light HTML; false when no table is there.
  bool CopyTableAt(int position);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QAction* save_action_;
  QAction* close_plots_action_;
};
