/*
 * Serves the core's window operations through the main window's controls: status label, two
 * progress bars, terminal and journal editors, variable list, seed field, weighting labels, output
 * panel, file dialogs and clipboard. Terminal offsets cross between the core's UTF-8 bytes and the
 * editor's UTF-16 units through the raw block text, so both sides index the same characters.
 * Journal lines are queued and put into the editor at most once per kJournalInterval from
 * ProcessEvents, and again when RunEnded arrives. Each progress bar's range, position and step are
 * kept apart from its widget, so a command can take over the estimation bar between
 * SetCommandProgress and StatementEnded and the stored state is drawn again afterwards.
 */
#include "app/qt_window_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <algorithm>
#include <chrono>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/output_pane.h"
#include "app/plot_window.h"
#include "app/settings_keys.h"

namespace {

// An enum value outside the listed ones falls back to black.
QColor ToQColor(WindowServices::Color color) {
  switch (color) {
    case WindowServices::Color::Red:
      return QColor(255, 0, 0);
    case WindowServices::Color::Yellow:
      return QColor(255, 255, 0);
    case WindowServices::Color::Lime:
      return QColor(0, 255, 0);
    case WindowServices::Color::Black:
      return QColor(0, 0, 0);
    case WindowServices::Color::Green:
      return QColor(0, 128, 0);
    case WindowServices::Color::Cream:
      return QColor(255, 251, 240);
  }
  return QColor(0, 0, 0);
}

// The length is passed explicitly, so bytes after an embedded NUL are decoded too.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// toStdString encodes as UTF-8, the inverse of FromUtf8.
std::string ToUtf8(const QString& text) { return text.toStdString(); }

// The terminal's text exactly as typed: block texts keep characters that toPlainText() would
// turn into blanks (such as a no-break space). Document positions index this string.
QString RawText(const QPlainTextEdit* memo) {
  QString text;
  // Blocks are joined by one line feed each, and the document counts one position per block
  // separator, so index i of this string is document position i.
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    if (block != memo->document()->begin()) text += QLatin1Char('\n');
    text += block.text();
  }
  return text;
}

// The core counts in UTF-8 bytes, the editor in UTF-16 units.
int BytesBefore(const QString& text, int position) {
  // Positions past the end count the whole text and negative ones count nothing. Example: text
  // "é!" and position 1 give left(1) = "é", which is 2 bytes.
  return static_cast<int>(text.left(std::clamp<qsizetype>(position, 0, text.size())).toUtf8().size());
}

// The inverse of BytesBefore: it decodes the first `bytes` bytes and counts the UTF-16 units.
// Example: "é!" with 3 bytes gives 2.
int PositionOfByte(const QString& text, int bytes) {
  const QByteArray utf8 = text.toUtf8();
  const auto clamped = std::clamp<qsizetype>(bytes, 0, utf8.size());
  return static_cast<int>(QString::fromUtf8(utf8.left(clamped)).size());
}

}  // namespace

QtWindowServices::QtWindowServices(MainWindow& window) : window_(window) {}

void QtWindowServices::ProcessEvents() {
  // The core asks at every line, loop turn and output. The journal catches up fifty times a
  // second: a line put in and scrolled to at every line cost a run more than its statements.
  const auto now = std::chrono::steady_clock::now();
  // journal_shown_ starts at the clock's epoch, so the first call flushes at once.
  if (now - journal_shown_ >= kJournalInterval) {
    ShowJournal();
    journal_shown_ = now;
  }
  // Runs the window's pending events, so the window redraws and takes input while the core works.
  QCoreApplication::processEvents();
}

void QtWindowServices::SetStatus(const std::string& caption, Color color) {
  // SetStatus replaces caption and colour; AppendStatus keeps the colour and extends the text.
  status_text_ = FromUtf8(caption);
  status_color_ = color;
  ShowStatus();
}

void QtWindowServices::AppendStatus(const std::string& text) {
  status_text_ += FromUtf8(text);
  ShowStatus();
}

void QtWindowServices::ShowStatus() {
  // Inner estimations of a command each end in "ready"; the command is not done until it ends.
  if (statement_running_ && status_color_ == Color::Lime) return;
  // The text and colour held back above were already stored, so StatementEnded's call shows them.
  QLabel* label = window_.Label8;
  // The label keeps its width, so the bar beside it stays put; the newest stage is at the end.
  label->setText(label->fontMetrics().elidedText(status_text_, Qt::ElideLeft, label->width()));
  // The tooltip holds the full caption that eliding may cut.
  label->setToolTip(status_text_);
  SetColour(label, QPalette::WindowText, ToQColor(status_color_));
}

// Only raises the flag; the held status is drawn in StatementEnded.
void QtWindowServices::StatementStarted() { statement_running_ = true; }

void QtWindowServices::StatementEnded() {
  // The flag is cleared before ShowStatus so a held lime caption appears, the estimation bar is
  // then redrawn from its stored state if a command had taken it, and the table listener is told
  // last.
  statement_running_ = false;
  ShowStatus();
  if (command_progress_) {
    command_progress_ = false;
    ShowBar(Bar::Estimation);
  }
  TableChanged();
}

void QtWindowServices::SetCommandProgress(int done, int total) {
  command_progress_ = true;
  // The widget is set directly and the stored estimation state is left alone, so ShowBar can
  // restore it later. A total of 0 or below gives range 0..1; for example done 3 with total 0
  // shows 1 of 1.
  window_.ProgressBar1->setRange(0, std::max(total, 1));
  window_.ProgressBar1->setValue(std::clamp(done, 0, std::max(total, 1)));
}

QProgressBar* QtWindowServices::Widget(Bar bar) {
  // Every bar other than Estimation maps to the second widget, as State does.
  return bar == Bar::Estimation ? window_.ProgressBar1 : window_.ProgressBar2;
}

void QtWindowServices::ShowBar(Bar bar) {
  // While a command shows its own progress, changes to the stored estimation state are kept but
  // not drawn.
  if (bar == Bar::Estimation && command_progress_) return;
  const BarState& state = State(bar);
  QProgressBar* widget = Widget(bar);
  // A bar whose range is empty would turn into a busy indicator; it shows empty instead.
  if (state.maximum > state.minimum) {
    widget->setRange(state.minimum, state.maximum);
    widget->setValue(state.position);
  } else {
    // Example: minimum 0 and maximum 0 show a range of 0..1 at 0.
    widget->setRange(0, 1);
    widget->setValue(0);
  }
}

void QtWindowServices::SetProgressRange(Bar bar, int minimum, int maximum) {
  BarState& state = State(bar);
  state.minimum = minimum;
  state.maximum = maximum;
  // std::clamp needs its upper bound not below its lower one; taking the larger of the two keeps
  // that when maximum < minimum, and the position then becomes minimum. Example: range 10..5 sets
  // position 10.
  state.position = std::clamp(state.position, minimum, std::max(minimum, maximum));
  ShowBar(bar);
}

void QtWindowServices::SetProgressPosition(Bar bar, int position) {
  BarState& state = State(bar);
  state.position = std::clamp(position, state.minimum, std::max(state.minimum, state.maximum));
  ShowBar(bar);
}

// Only stored; nothing is redrawn because the position is unchanged.
void QtWindowServices::SetProgressStep(Bar bar, int step) { State(bar).step = step; }

void QtWindowServices::StepProgress(Bar bar) {
  BarState& state = State(bar);
  // Example: position 95, step 10 and range 0..100 give 100; a negative step counts down and stops
  // at minimum.
  state.position = std::clamp(state.position + state.step, state.minimum, std::max(state.minimum, state.maximum));
  ShowBar(bar);
}

// Only the widget's visibility changes; the stored state stays.
void QtWindowServices::ShowProgress(Bar bar, bool visible) { Widget(bar)->setVisible(visible); }

int QtWindowServices::TerminalLineCount() {
  const QTextDocument* document = window_.Memo1->document();
  // Lines as a text list counts them: an empty text has none, a final line end opens no line.
  int count = document->blockCount();
  // Example: "a\nb\n" has three blocks with an empty last one, so the count is 2; an empty
  // document has one empty block and counts 0.
  if (document->lastBlock().text().isEmpty()) --count;
  return count;
}

std::string QtWindowServices::TerminalLine(int k) {
  // An index out of range gives the same empty string as an empty line.
  if (k < 0 || k >= TerminalLineCount()) return {};
  std::string line = ToUtf8(window_.Memo1->document()->findBlockByNumber(k).text());
  // A carriage return at the end of the block is left out of the returned line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void QtWindowServices::SetTerminalLine(int k, const std::string& text) {
  // Out-of-range indexes are ignored, including the empty block after a final line end, which the
  // count leaves out.
  if (k < 0 || k >= TerminalLineCount()) return;
  const QTextBlock block = window_.Memo1->document()->findBlockByNumber(k);
  QTextCursor cursor(block);
  // The cursor spans from the block's start to its end, so insertText replaces only this line's
  // text and keeps its line end; the editor's own caret is not set here.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(FromUtf8(text));
}

// RawText rather than toPlainText, so this text matches the byte offsets the selection and caret
// methods report.
std::string QtWindowServices::TerminalText() { return ToUtf8(RawText(window_.Memo1)); }

void QtWindowServices::SetTerminalText(const std::string& text) {
  const int caret = window_.Memo1->textCursor().position();
  window_.Memo1->setPlainText(FromUtf8(text));
  QTextCursor cursor = window_.Memo1->textCursor();
  // The caret is kept as a UTF-16 position; characterCount() - 1 is the last valid one, so a caret
  // past the new text lands at its end. Example: caret 50 and new text "abc" give characterCount 4
  // and a caret at 3.
  cursor.setPosition(std::min(caret, window_.Memo1->document()->characterCount() - 1));
  window_.Memo1->setTextCursor(cursor);
}

int QtWindowServices::TerminalSelectionStart() {
  return BytesBefore(RawText(window_.Memo1), window_.Memo1->textCursor().selectionStart());
}

int QtWindowServices::TerminalSelectionLength() {
  const QTextCursor cursor = window_.Memo1->textCursor();
  const QString text = RawText(window_.Memo1);
  // The length in bytes is the difference of the two byte offsets; a selection of just "é" gives
  // 2.
  return BytesBefore(text, cursor.selectionEnd()) - BytesBefore(text, cursor.selectionStart());
}

std::string QtWindowServices::TerminalSelectedText() {
  const QTextCursor cursor = window_.Memo1->textCursor();
  const QString text = RawText(window_.Memo1);
  // Cut from RawText by the cursor's positions, so characters such as a no-break space come back
  // as typed.
  return ToUtf8(text.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
}

void QtWindowServices::ReplaceTerminalSelection(const std::string& text) {
  QTextCursor cursor = window_.Memo1->textCursor();
  // insertText replaces the selection, or inserts at the caret when nothing is selected; setting
  // the cursor back leaves the caret after the new text.
  cursor.insertText(FromUtf8(text));
  cursor.clearSelection();
  window_.Memo1->setTextCursor(cursor);
}

int QtWindowServices::TerminalCaret() {
  return BytesBefore(RawText(window_.Memo1), window_.Memo1->textCursor().position());
}

void QtWindowServices::SetTerminalCaret(int position) {
  QTextCursor cursor = window_.Memo1->textCursor();
  // A byte offset past the end puts the caret at the text's end.
  cursor.setPosition(PositionOfByte(RawText(window_.Memo1), position));
  window_.Memo1->setTextCursor(cursor);
}

void QtWindowServices::FocusTerminal() { window_.Memo1->setFocus(); }

void QtWindowServices::AppendJournalLine(const std::string& line) {
  // journal_ keeps every line for JournalLines; journal_pending_ only holds them until the next
  // ShowJournal.
  journal_unsaved_ = true;
  journal_.push_back(line);
  journal_pending_.append(FromUtf8(line));
}

void QtWindowServices::JournalCaretToEnd() { journal_caret_pending_ = true; }

void QtWindowServices::ShowJournal() {
  // All pending lines go in one append, joined by line feeds, instead of one append per line.
  if (!journal_pending_.isEmpty()) window_.Memo2->appendPlainText(journal_pending_.join(QLatin1Char('\n')));
  journal_pending_.clear();
  // The caret moves only if JournalCaretToEnd was called since the last flush.
  if (!journal_caret_pending_) return;
  journal_caret_pending_ = false;
  window_.Memo2->moveCursor(QTextCursor::End);
  window_.Memo2->ensureCursorVisible();
  // The caret ends the last line, but the journal is read from the beginnings of its lines.
  QScrollBar* sideways = window_.Memo2->horizontalScrollBar();
  sideways->setValue(sideways->minimum());
}

void QtWindowServices::FocusJournal() { window_.Memo2->setFocus(); }

void QtWindowServices::ClearVariableList() {
  window_.ListBox1->clear();
  // Every change to the list tells the table listener, also outside a run.
  TableChanged();
}

void QtWindowServices::AddVariableListItem(const std::string& name) {
  window_.ListBox1->addItem(FromUtf8(name));
  TableChanged();
}

int QtWindowServices::VariableListCount() { return window_.ListBox1->count(); }

std::string QtWindowServices::VariableListItem(int index) {
  const QListWidgetItem* item = window_.ListBox1->item(index);
  // An index out of range yields no item, so the answer is an empty string here and false below.
  return item != nullptr ? ToUtf8(item->text()) : std::string();
}

bool QtWindowServices::VariableListSelected(int index) {
  const QListWidgetItem* item = window_.ListBox1->item(index);
  return item != nullptr && item->isSelected();
}

void QtWindowServices::DeselectVariableList() { window_.ListBox1->clearSelection(); }

std::string QtWindowServices::SeedText() { return ToUtf8(window_.Edit1->text()); }

void QtWindowServices::SetSeedText(const std::string& text) { window_.Edit1->setText(FromUtf8(text)); }

void QtWindowServices::SetWeightingIndicator(const WeightingIndicator& indicator) {
  // Refreshed before every statement; restyling the labels each time is what costs.
  if (weighting_shown_ && weighting_shown_->on == indicator.on && weighting_shown_->detail == indicator.detail &&
      weighting_shown_->detail_color == indicator.detail_color)
    return;
  // The first call always draws, since nothing is stored yet; after that only a change of on,
  // detail or detail_color does.
  weighting_shown_ = indicator;
  // On gives a green panel and black "  ON"; off gives a black panel and red "off (1)".
  SetColour(window_.Panel3, QPalette::Window, ToQColor(indicator.on ? Color::Green : Color::Black));
  window_.Label10->setText(indicator.on ? "  ON" : "off (1)");
  SetColour(window_.Label10, QPalette::WindowText, ToQColor(indicator.on ? Color::Black : Color::Red));
  window_.Label11->setText(FromUtf8(indicator.detail));
  SetColour(window_.Label11, QPalette::WindowText, ToQColor(indicator.detail_color));
}

void QtWindowServices::SetLoopLabel(bool visible, const std::string& caption) {
  // The caption is set even when the label is hidden.
  window_.Label13->setText(FromUtf8(caption));
  window_.Label13->setVisible(visible);
}

void QtWindowServices::OutputAppended(const std::string& fragment) {
  // Cleared again only by OutputSaved or ForgetChanges.
  output_unsaved_ = true;
  window_.IpHtmlPanel1->AppendFragment(fragment);
}

void QtWindowServices::OutputReplaced(const std::string& document) {
  output_unsaved_ = true;
  window_.IpHtmlPanel1->ReplaceDocument(document);
}

namespace {

// A dialog's title, proposed file name, filter list, suffix added to typed names, and whether it
// saves or opens.
struct DialogLook {
  QString caption, file_name, filter, suffix;
  bool save;
};

DialogLook LookOf(WindowServices::Dialog dialog) {
  const QString csv = "CSV files (*.csv);;All files (*)";
  // Scripts first: a journal saved from here is a script that repeats the session.
  const QString scripts = "Tavex scripts (*.tvx);;All files (*)";
  switch (dialog) {
    case WindowServices::Dialog::OpenCsv:
      // The open dialogs propose no file name; of the save dialogs, only the journal and output
      // ones do.
      return {"Import CSV", "", csv, "csv", false};
    case WindowServices::Dialog::SaveCsv:
      return {"Export CSV", "", csv, "csv", true};
    case WindowServices::Dialog::OpenTerminal:
      return {"Load into the terminal", "", scripts, "tvx", false};
    case WindowServices::Dialog::SaveJournal:
      return {"Save the journal", "journal.tvx", scripts, "tvx", true};
    case WindowServices::Dialog::SaveOutput:
      return {"Save output", "output.html", "HTML files (*.html *.htm);;All files (*)", "html", true};
  }
  // An enum value outside the listed ones gets an empty look, which is an open dialog.
  return {};
}

}  // namespace

QString QtWindowServices::StartPath(Dialog dialog) const {
  const QString folder = QSettings().value(kDialogFolderKey).toString();
  const QString file_name = LookOf(dialog).file_name;
  if (folder.isEmpty()) return file_name;
  // Example: folder "/data" with SaveJournal gives "/data/journal.tvx"; no stored folder gives
  // "journal.tvx"; OpenCsv with a folder gives the folder alone.
  return file_name.isEmpty() ? folder : QDir(folder).filePath(file_name);
}

std::optional<std::string> QtWindowServices::RunFileDialog(Dialog dialog) {
  QString name;
  // A set runner replaces the dialog entirely; its answer still goes through the folder
  // remembering below.
  if (file_dialog_) {
    const auto answer = file_dialog_(dialog);
    if (answer) name = FromUtf8(*answer);
  } else {
    const DialogLook look = LookOf(dialog);
    QFileDialog chooser(&window_, look.caption, StartPath(dialog), look.filter);
    chooser.setAcceptMode(look.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open dialogs accept only an existing file; save dialogs accept any name.
    chooser.setFileMode(look.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets the one of the chosen filter's files.
    if (look.save) chooser.setDefaultSuffix(look.suffix);
    // A cancelled dialog or an empty selection leaves the name empty.
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
      name = chooser.selectedFiles().first();
  }
  // An empty name, whether from a cancel or from a runner, means no file was chosen.
  if (name.isEmpty()) return std::nullopt;
  // The chosen file's folder is stored for the next StartPath of any dialog kind.
  QSettings().setValue(kDialogFolderKey, QFileInfo(name).absolutePath());
  return ToUtf8(name);
}

std::string QtWindowServices::ClipboardText() { return ToUtf8(QGuiApplication::clipboard()->text()); }

void QtWindowServices::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(FromUtf8(text));
}

void QtWindowServices::RequestTermination() { window_.RequestTermination(); }

void QtWindowServices::ShowPlot(const PlotSpec& spec) { OpenPlotWindow(spec); }

bool QtWindowServices::ShowHelp(const std::string& topic) {
  window_.ShowHelp(FromUtf8(topic));
  // Always reports true; the main window shows the topic.
  return true;
}

void QtWindowServices::TableChanged() {
  // Without a listener the notice is dropped.
  if (table_listener_) table_listener_();
}
