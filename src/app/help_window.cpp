#include "app/help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QVBoxLayout>
#include <algorithm>

#include "app/reference_files.h"

namespace {

// Whether a block's text begins with the topic as a word of its own: "freq: frequency table",
// "$seed N" and "$MEAN(x)" begin with freq, $seed and $MEAN; "frequencies" does not begin with freq.
bool BeginsWithTopic(const QString& text, const QString& topic) {
  if (!text.startsWith(topic, Qt::CaseInsensitive)) return false;
  if (text.size() == topic.size()) return true;
  const QChar next = text.at(topic.size());
  return next == ' ' || next == ':' || next == '(' || next == ',';
}

bool InFirstColumn(const QTextBlock& block) {
  const QTextCursor at(block);
  const QTextTable* table = at.currentTable();
  return table != nullptr && table->cellAt(at).column() == 0;
}

// The entry of a topic: a heading that begins with it, else the first cell of a table row that
// does (the command tables), else the first place where it stands as a word.
QTextCursor FindTopic(QTextDocument* document, const QString& topic) {
  QTextBlock row_entry;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (!BeginsWithTopic(block.text(), topic)) continue;
    if (block.blockFormat().headingLevel() > 0) return QTextCursor(block);
    if (!row_entry.isValid() && InFirstColumn(block)) row_entry = block;
  }
  if (row_entry.isValid()) return QTextCursor(row_entry);
  // Word characters of the language include "$" and ">" (as in $seed and teds>).
  const QRegularExpression word("(?<![\\w$>])" + QRegularExpression::escape(topic) + "(?![\\w>])",
                                QRegularExpression::CaseInsensitiveOption);
  return document->find(word);
}

}  // namespace

HelpWindow::HelpWindow(const QStringList& folders, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle("Tavex help");
  // Closing the main window ends the program, whatever else is open.
  setAttribute(Qt::WA_QuitOnClose, false);

  Search = new QLineEdit(this);
  Search->setObjectName("HelpSearch");
  Search->setPlaceholderText("Search the reference (Enter: next)");
  Search->setClearButtonEnabled(true);
  SearchResult = new QLabel(this);
  SearchResult->setObjectName("HelpSearchResult");
  View = new QTextBrowser(this);
  View->setObjectName("HelpView");
  View->setOpenExternalLinks(true);
  View->setMarkdown(LoadReference(folders));

  auto* search_row = new QHBoxLayout;
  search_row->addWidget(Search, 1);
  search_row->addWidget(SearchResult);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(search_row);
  layout->addWidget(View, 1);

  connect(Search, &QLineEdit::returnPressed, this, [this] { FindNext(Search->text()); });
  connect(Search, &QLineEdit::textChanged, this, [this] { SearchResult->clear(); });

  // Over the output pane, leaving the right fifth of the screen, where the terminal and the
  // journal stand, free to type in.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect free_area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  resize(std::min(720, free_area.width() / 2), std::min(820, free_area.height() - 60));
  move(std::max(free_area.left(), free_area.right() + 1 - width() - free_area.width() / 5), free_area.top() + 40);
}

void HelpWindow::ShowTopic(const QString& topic) {
  // Shown first: where the topic lands depends on the view's real height.
  show();
  raise();
  activateWindow();
  if (topic.isEmpty() || !GoToTopic(topic)) {
    View->moveCursor(QTextCursor::Start);
    View->verticalScrollBar()->setValue(0);
  }
}

bool HelpWindow::GoToTopic(const QString& topic) {
  QTextCursor entry = FindTopic(View->document(), topic);
  if (entry.isNull()) return false;
  if (!entry.hasSelection()) {
    entry.movePosition(QTextCursor::StartOfBlock);
    entry.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, static_cast<int>(topic.size()));
  }
  View->setTextCursor(entry);
  ShowSelectionAtTop();
  return true;
}

bool HelpWindow::FindNext(const QString& text) {
  if (text.isEmpty()) return false;
  bool found = View->find(text);
  if (!found) {
    View->moveCursor(QTextCursor::Start);
    found = View->find(text);
  }
  SearchResult->setText(found ? QString() : "not found");
  if (found) ShowSelectionAtTop();
  return found;
}

void HelpWindow::ShowSelectionAtTop() {
  // Going to the end lays out the whole document (Qt lays out lazily, so the scroll range is a
  // guess until then); coming back from there brings the selection in at the top edge.
  const QTextCursor selection = View->textCursor();
  View->moveCursor(QTextCursor::End);
  View->ensureCursorVisible();
  View->setTextCursor(selection);
  View->ensureCursorVisible();
}
