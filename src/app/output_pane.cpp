/*
 * A read-only rich-text pane that grows by appending HTML fragments at the document's end, or is
 * replaced whole, and scrolls to the bottom after either. The constructor takes colours, font
 * families, base size and element rules from output_style, and SetZoom later changes only the
 * default font's point size. The context menu adds a table-copy entry that remembers a document
 * position and looks the table up again when chosen. It also adds two actions the pane owns but
 * whose effect is connected elsewhere.
 */
#include "app/output_pane.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>

#include "app/fonts.h"
#include "app/table_copy.h"

OutputPane::OutputPane(QWidget* parent)
    : QTextBrowser(parent),
      save_action_(new QAction(QString::fromUtf8("Save output\u2026"), this)),
      close_plots_action_(new QAction("Close all plot windows", this)) {
  setObjectName("IpHtmlPanel1");
  // Clicked anchors are not followed, so the shown output is never swapped for a linked page.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
  QPalette colours = palette();
  const output_style::Rgb background = output_style::kBackground;
  colours.setColor(QPalette::Base, QColor(background.r, background.g, background.b));
  colours.setColor(QPalette::Text, kCream);
  setPalette(colours);
  QFont font = document()->defaultFont();
  QStringList faces;
  // kFaces is split at commas and each name is stripped of single quotes and spaces before
  // setFamilies, so "'A', B" becomes the families A and B.
  for (const QString& face : QString(output_style::kFaces).split(',')) faces << QString(face).remove('\'').trimmed();
  font.setFamilies(faces);
  document()->setDefaultFont(font);
  // Runs after the families are set, so the base point size lands on the same default font.
  SetZoom(0);
  document()->setDefaultStyleSheet(QString::fromStdString(output_style::ElementRules()));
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

void OutputPane::SetZoom(int steps) {
  QFont font = document()->defaultFont();
  // Never below 4 points, however far the zoom steps go down.
  font.setPointSize(std::max(4, output_style::kPointSize + steps));
  document()->setDefaultFont(font);
}

void OutputPane::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

QMenu* OutputPane::BuildContextMenu(const QPoint& position) {
  QMenu* menu = createStandardContextMenu(position);
  menu->addSeparator();
  const QTextCursor under_mouse = cursorForPosition(position);
  QAction* copy_table = menu->addAction("Copy table");
  copy_table->setEnabled(under_mouse.currentTable() != nullptr);
  // Found again when chosen: output may arrive while the menu is open.
  const int at = under_mouse.position();
  connect(copy_table, &QAction::triggered, this, [this, at] { CopyTableAt(at); });
  menu->addAction(save_action_);
  menu->addAction(close_plots_action_);
  return menu;
}

bool OutputPane::CopyTableAt(int position) {
  QTextCursor cursor(document());
  // characterCount includes the closing paragraph separator, so count-1 is the last valid
  // position; a position left over from longer output is pulled back inside the document.
  cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
  const QTextTable* table = cursor.currentTable();
  if (table == nullptr) return false;
  const QList<QStringList> rows = TableCellTexts(*table);
  // setMimeData hands ownership of the data to the clipboard.
  auto* data = new QMimeData;
  data->setText(TableAsTabText(rows));
  data->setHtml(TableAsLightHtml(rows));
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

void OutputPane::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = BuildContextMenu(event->pos());
  // popup returns at once, so the menu deletes itself when it closes instead of leaking.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}
