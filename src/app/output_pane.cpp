#include "app/output_pane.h"

#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "app/fonts.h"

OutputPane::OutputPane(QWidget* parent) : QTextBrowser(parent) {
  setObjectName("IpHtmlPanel1");
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor(47, 47, 47));
  colours.setColor(QPalette::Text, kCream);
  setPalette(colours);
  QFont font = document()->defaultFont();
  font.setFamilies({"DejaVu Sans", "Liberation Sans", "sans-serif"});
  font.setPointSize(13);
  document()->setDefaultFont(font);
  // Qt's tables have no cell padding; without it neighbouring numbers run together.
  document()->setDefaultStyleSheet(
      "td { padding-right: 12px; }"
      "pre, tt, code { font-family: " +
      QString(kFixedFaces) + "; }");
}

void OutputPane::AppendFragment(const std::string& fragment) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // insertHtml merges the fragment's first block into the last one, which would cost a leading
  // heading its top margin; give it a heading block of its own, as a whole reload would.
  if (fragment.starts_with("<h3>") || fragment.starts_with("<h3 ")) {
    QTextBlockFormat heading;
    heading.setHeadingLevel(3);
    heading.setTopMargin(14);
    heading.setBottomMargin(12);
    cursor.insertBlock(heading);
  }
  cursor.insertHtml(QString::fromStdString(fragment));
  ScrollToBottom();
}

void OutputPane::ReplaceDocument(const std::string& document) {
  setHtml(QString::fromStdString(document));
  // After setHtml the layout runs lazily and the scroll range is a guess; moving the cursor to
  // the end forces the layout.
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
  ScrollToBottom();
}

void OutputPane::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
