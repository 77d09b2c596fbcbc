#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/button_panel.h"
#include "app/dropped_files.h"
#include "app/fonts.h"
#include "app/help_window.h"
#include "app/output_pane.h"
#include "app/plot_window.h"
#include "app/qt_window_services.h"
#include "app/reference_files.h"
#include "app/script_highlighter.h"
#include "app/settings_keys.h"
#include "console/help_command.h"
#include "console/journal.h"
#include "console/output_file.h"
#include "console/runner.h"
#include "console/variable_list_paste.h"
#include "console/web_links.h"
#include "model/model_command.h"
#include "session/output.h"
#include "session/session.h"

namespace {

const QColor kWindowColour(120, 90, 90);

QLabel* MakeLabel(const QString& name, const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QLabel* MakeTitle(const QString& name, const QString& caption, QWidget* parent) {
  QLabel* label = MakeLabel(name, caption, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setUnderline(true);
  label->setFont(font);
  return label;
}

// A pane's title with its small button beside it, both at the left.
QHBoxLayout* MakeTitleRow(QLabel* title, ButtonPanel* button) {
  button->setFixedSize(72, 27);
  auto* row = new QHBoxLayout;
  row->addWidget(title);
  row->addWidget(button);
  row->addStretch(1);
  return row;
}

QPlainTextEdit* MakeMemo(const QString& name, const QColor& text, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setFont(TerminalFont());
  SetDarkPane(memo, text);
  return memo;
}

bool IsCtrlEnter(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier);
}

// The zoom step a key asks for: +1, -1, or 0 for back to the usual size; nothing for other keys.
std::optional<int> ZoomKey(const QKeyEvent* key) {
  if (!(key->modifiers() & Qt::ControlModifier)) return std::nullopt;
  switch (key->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // Ctrl+Plus without Shift on many keyboards
      return 1;
    case Qt::Key_Minus:
      return -1;
    case Qt::Key_0:
      return 0;
    default:
      return std::nullopt;
  }
}

// The word around a caret as the language splits a statement: blanks, parentheses, ";" and the
// operators end it, so that "$MEAN(x)" gives $MEAN and "teds>" stays whole.
QString WordAt(const QString& line, int column) {
  const auto inside = [](QChar c) { return !c.isSpace() && !QString("();=+-*/\"").contains(c); };
  int start = std::clamp<int>(column, 0, static_cast<int>(line.size()));
  int end = start;
  while (start > 0 && inside(line.at(start - 1))) --start;
  while (end < line.size() && inside(line.at(end))) ++end;
  return line.mid(start, end - start);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Tavex");
  setContextMenuPolicy(Qt::NoContextMenu);
  auto* central = new QWidget(this);
  central->setObjectName("Form1Client");
  central->setAutoFillBackground(true);
  SetColour(central, QPalette::Window, kWindowColour);
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(4);

  // Top bar: the two large buttons, the seed box, estimation progress and status.
  auto* top = new QHBoxLayout;
  Panel1 = new ButtonPanel("Panel1", "Data (Model) from Clipboard", central);
  Panel4 = new ButtonPanel("Panel4", "F1: ? & i (online documentation)", central);
  for (ButtonPanel* panel : {Panel1, Panel4}) panel->setFixedSize(160, 40);
  Label3 = MakeLabel("Label3", "seed:", central);
  Edit1 = new QLineEdit(central);
  Edit1->setObjectName("Edit1");
  Edit1->setFixedWidth(80);
  Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), Edit1));
  Label4 = MakeLabel("Label4", "estimation progress:", central);
  Label8 = MakeLabel("Label8", "ready", central);
  SetColour(Label8, QPalette::WindowText, QColor(0, 255, 0));
  // A fixed width: the bar beside it keeps its place whatever the status says.
  Label8->setFixedWidth(Label8->fontMetrics().horizontalAdvance("init... bootstrapping... quantiles... "));
  ProgressBar1 = new QProgressBar(central);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setMinimumWidth(60);
  top->addWidget(Panel1);
  top->addWidget(Panel4);
  top->addSpacing(8);
  top->addWidget(Label3);
  top->addWidget(Edit1);
  top->addSpacing(8);
  top->addWidget(Label4);
  top->addWidget(Label8);
  top->addWidget(ProgressBar1, 1);
  outer->addLayout(top);

  // Second row: weighting indicator and the loop label.
  auto* second = new QHBoxLayout;
  Label9 = MakeLabel("Label9", "weighting:", central);
  Panel3 = new QFrame(central);
  Panel3->setObjectName("Panel3");
  Panel3->setAutoFillBackground(true);
  Panel3->setMinimumWidth(64);
  auto* panel3_layout = new QHBoxLayout(Panel3);
  panel3_layout->setContentsMargins(4, 1, 4, 1);
  Label10 = MakeLabel("Label10", "off (1)", Panel3);
  panel3_layout->addWidget(Label10);
  Label11 = MakeLabel("Label11", "", central);
  Label13 = MakeLabel("Label13", "looping:", central);
  Label13->hide();
  second->addWidget(Label9);
  second->addWidget(Panel3);
  second->addWidget(Label11);
  second->addSpacing(40);  // the loop label keeps its distance from the weighting detail
  second->addWidget(Label13);
  second->addStretch(1);
  outer->addLayout(second);

  // Output pane | variable list | terminal above journal.
  MainSplitter = new QSplitter(Qt::Horizontal, central);
  MainSplitter->setObjectName("MainSplitter");
  MainSplitter->setChildrenCollapsible(false);
  IpHtmlPanel1 = new OutputPane(MainSplitter);
  IpHtmlPanel1->setMinimumWidth(200);

  auto* variables = new QWidget(MainSplitter);
  auto* variables_layout = new QVBoxLayout(variables);
  variables_layout->setContentsMargins(0, 0, 0, 0);
  Label5 = MakeLabel("Label5", "Variables:", variables);
  ListBox1 = new QListWidget(variables);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setMinimumWidth(80);
  SetDarkPane(ListBox1, kCream);
  variables_layout->addWidget(Label5);
  variables_layout->addWidget(ListBox1, 1);

  auto* right = new QWidget(MainSplitter);
  auto* right_layout = new QVBoxLayout(right);
  right_layout->setContentsMargins(0, 0, 0, 0);
  ImportCSV1 = new ButtonPanel("ImportCSV1", "Ctrl + Enter: RUN", right);
  ImportCSV1->setFixedSize(160, 32);
  auto* run_row = new QHBoxLayout;
  run_row->addStretch(1);
  run_row->addWidget(ImportCSV1);
  right_layout->addLayout(run_row);
  Label6 = MakeTitle("Label6", "Terminal", right);
  Panel5 = new ButtonPanel("Panel5", "load", right);
  right_layout->addLayout(MakeTitleRow(Label6, Panel5));

  RightSplitter = new QSplitter(Qt::Vertical, right);
  RightSplitter->setObjectName("RightSplitter");
  RightSplitter->setChildrenCollapsible(false);
  auto* terminal_box = new QWidget(RightSplitter);
  auto* terminal_layout = new QVBoxLayout(terminal_box);
  terminal_layout->setContentsMargins(0, 0, 0, 0);
  terminal_layout->setSpacing(1);
  Memo1 = MakeMemo("Memo1", kCream, terminal_box);
  Memo1->setMinimumSize(120, 60);
  ProgressBar2 = new QProgressBar(terminal_box);
  ProgressBar2->setObjectName("ProgressBar2");
  ProgressBar2->setFixedHeight(5);
  ProgressBar2->setTextVisible(false);
  {
    // The bar comes and goes with each run; the terminal should not jump.
    QSizePolicy policy = ProgressBar2->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ProgressBar2->setSizePolicy(policy);
  }
  ProgressBar2->hide();
  terminal_layout->addWidget(Memo1, 1);
  terminal_layout->addWidget(ProgressBar2);

  auto* journal_box = new QWidget(RightSplitter);
  auto* journal_layout = new QVBoxLayout(journal_box);
  journal_layout->setContentsMargins(0, 2, 0, 0);
  Label12 = MakeTitle("Label12", "Journal", journal_box);
  Panel6 = new ButtonPanel("Panel6", "save", journal_box);
  journal_layout->addLayout(MakeTitleRow(Label12, Panel6));
  Memo2 = MakeMemo("Memo2", QColor(255, 255, 0), journal_box);
  Memo2->setReadOnly(true);
  Memo2->setMinimumSize(120, 60);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Both panes colour statements by the word rules of the command language.
  new ScriptHighlighter(Memo1->document());
  new ScriptHighlighter(Memo2->document());
  journal_layout->addWidget(Memo2, 1);
  RightSplitter->addWidget(terminal_box);
  RightSplitter->addWidget(journal_box);
  RightSplitter->setSizes({290, 208});
  right_layout->addWidget(RightSplitter, 1);

  MainSplitter->addWidget(IpHtmlPanel1);
  MainSplitter->addWidget(variables);
  MainSplitter->addWidget(right);
  MainSplitter->setStretchFactor(0, 1);
  MainSplitter->setStretchFactor(1, 0);
  MainSplitter->setStretchFactor(2, 0);
  MainSplitter->setSizes({900, 136, 230});
  outer->addWidget(MainSplitter, 1);

  connect(ImportCSV1, &ButtonPanel::clicked, this, &MainWindow::Run);
  connect(Panel4, &ButtonPanel::clicked, this, &MainWindow::OnlineDoc);
  connect(Panel1, &ButtonPanel::clicked, this, &MainWindow::ClipboardData);
  connect(Panel5, &ButtonPanel::clicked, this, &MainWindow::TerminalLoadClicked);
  connect(Panel6, &ButtonPanel::clicked, this, &MainWindow::JournalSaveClicked);
  connect(IpHtmlPanel1->SaveAction(), &QAction::triggered, this, &MainWindow::SaveOutputClicked);
  connect(IpHtmlPanel1->ClosePlotsAction(), &QAction::triggered, this, [] { CloseAllPlotWindows(); });
  reference_folders_ = ReferenceFolders();
  ask_ = [this](CloseQuestion question, const QString& text) { return AskWithMessageBox(this, question, text); };
  // Drops anywhere in the window reach the filter, the terminal's own included.
  setAcceptDrops(true);

  // Key preview: the window sees every key before the focused control.
  qApp->installEventFilter(this);
  resize(1280, 720);
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  delete help_.data();
}

bool MainWindow::Running() const { return session_ != nullptr && session_->RunInProgress; }

void MainWindow::Run() {
  // The runner reads the terminal line by line and cannot be entered again mid-run.
  if (session_ == nullptr || Running()) return;
  Memo1->setReadOnly(true);
  // A run that leaves text in the terminal (a selection, a stop) puts back the very same text;
  // the view stays where the user had it instead of following the caret to an edge.
  const int across = Memo1->horizontalScrollBar()->value(), down = Memo1->verticalScrollBar()->value();
  const auto restore_view = [memo = Memo1, across, down] {
    memo->horizontalScrollBar()->setValue(across);
    memo->verticalScrollBar()->setValue(down);
  };
  RunTerminal(*session_);
  restore_view();
  // The scroll bars come back only on the next turn of the event loop (a short selection had
  // hidden them), and the ranges follow; the view is set again once they are in place.
  QTimer::singleShot(0, Memo1, restore_view);
  Memo1->setReadOnly(false);
  if (termination_pending_) QCoreApplication::exit(0);
  // Closing was asked for during the run and stopped it; now the rest of closing can ask its way.
  if (std::exchange(close_after_run_, false)) QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::RunCurrentLine() {
  if (session_ == nullptr || Running()) return;
  QTextCursor line = Memo1->textCursor();
  // Plain offsets: a cursor would follow the text out and back in and end up elsewhere.
  const int anchor = line.anchor(), position = line.position();
  line.movePosition(QTextCursor::StartOfBlock);
  line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  // An empty selection would run the whole terminal; an empty line has nothing to run.
  if (!line.hasSelection()) return;
  Memo1->setTextCursor(line);
  Run();
  // The run puts the same text back; the caret and selection go back where they were.
  QTextCursor after = Memo1->textCursor();
  const int end = Memo1->document()->characterCount() - 1;
  after.setPosition(std::min(anchor, end));
  after.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
  Memo1->setTextCursor(after);
}

void MainWindow::OnlineDoc() {
  if (session_ != nullptr) OpenDocumentationOrReference(*session_);
}

void MainWindow::ShowHelp(const QString& topic) {
  if (help_.isNull()) {
    // A window of its own beside the main window (a child would stay on top of it); it goes when
    // the main window goes.
    help_ = new HelpWindow(reference_folders_);
  }
  help_->ShowTopic(topic);
}

bool MainWindow::HelpAtCaret() {
  auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
  if (session_ == nullptr || (memo != Memo1 && memo != Memo2)) return false;
  const QTextCursor caret = memo->textCursor();
  const auto topic = HelpTopic(WordAt(caret.block().text(), caret.positionInBlock()).toStdString());
  if (!topic) return false;
  ShowHelp(QString::fromStdString(*topic));
  return true;
}

void MainWindow::ClipboardData() {
  // A running estimation works on the model state; replacing it mid-run would pull the cases out
  // from under it.
  if (session_ == nullptr || Running()) return;
  CallReportingFailure(ModelFromClipboard);
}

void MainWindow::ImportFile(const QString& path) {
  if (session_ == nullptr || Running()) return;
  const QString kept = Memo1->toPlainText();
  const int caret = Memo1->textCursor().position();
  Memo1->setPlainText(ImportStatement(path));
  Memo1->moveCursor(QTextCursor::End);
  Run();
  Memo1->setPlainText(kept);
  QTextCursor back = Memo1->textCursor();
  back.setPosition(std::min(caret, static_cast<int>(kept.size())));
  Memo1->setTextCursor(back);
}

void MainWindow::TerminalLoadClicked() {
  // Loading would pull the script out from under a running run.
  if (session_ == nullptr || Running()) return;
  CallReportingFailure(TerminalLoad);
}

void MainWindow::JournalSaveClicked() {
  if (session_ != nullptr) CallReportingFailure(JournalSave);
}

void MainWindow::CallReportingFailure(void (&handler)(Session&)) {
  // Within a run the runner reports the failure after the statement under way.
  if (Running()) {
    handler(*session_);
    return;
  }
  // The last statement of a run leaves its failure behind; it was reported then.
  session_->Result.Clear();
  handler(*session_);
  if (session_->Result.LastError == 0) return;
  WriteOutput(*session_, html::ErrorLine(session_->Result.LastErrorText));
  session_->Result.Clear();
}

void MainWindow::SaveOutputClicked() {
  if (session_ == nullptr) return;
  const auto name = session_->Window.RunFileDialog(WindowServices::Dialog::SaveOutput);
  if (!name || name->empty()) return;
  // No run may be in progress to report it, so the failure goes to the output at once.
  if (auto error = SaveOutputPage(*session_, *name)) WriteOutput(*session_, html::ErrorLine(*error));
}

void MainWindow::StopRun() {
  if (session_ != nullptr) RequestStop(*session_);
}

void MainWindow::RequestTermination() {
  if (Running()) {
    termination_pending_ = true;
    return;
  }
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

bool MainWindow::HandleKey(QObject* watched, QKeyEvent* key) {
  // A key travels up through the parents and the filter sees it at each one; act once.
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr ? watched != focus : watched != this) return false;
  if (focus != nullptr && focus->window() != this) return false;
  if (IsCtrlEnter(key) && (key->modifiers() & Qt::ShiftModifier)) {
    RunCurrentLine();
  } else if (IsCtrlEnter(key)) {
    Run();
  } else if (key->key() == Qt::Key_F1) {
    if (!HelpAtCaret()) OnlineDoc();
  } else if (key->key() == Qt::Key_Escape) {
    StopRun();
  } else if (key->key() == Qt::Key_W && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    CloseAllPlotWindows();
  } else if (const auto step = ZoomKey(key)) {
    SetZoom(*step == 0 ? 0 : zoom_ + *step);
    return true;  // the panes would zoom themselves as well
  }
  return false;  // the key goes on unchanged
}

bool MainWindow::HandleZoomWheel(QObject* watched, QWheelEvent* wheel) {
  if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
  if (watched != Memo1->viewport() && watched != Memo2->viewport() && watched != IpHtmlPanel1->viewport()) return false;
  const int turn = wheel->angleDelta().y();
  if (turn != 0) SetZoom(zoom_ + (turn > 0 ? 1 : -1));
  return true;
}

bool MainWindow::HandleDrop(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const QString path = drop->mimeData() != nullptr ? DroppedDataFile(*drop->mimeData()) : QString();
  if (path.isEmpty()) return false;  // text and other drops go where they went before
  drop->acceptProposedAction();
  // Imported once the drop has ended, so that the dragging program is not kept waiting.
  if (event->type() == QEvent::Drop) QTimer::singleShot(0, this, [this, path] { ImportFile(path); });
  return true;
}

bool MainWindow::HandleListMouse(QMouseEvent* mouse, bool pressed) {
  if (mouse->button() != Qt::RightButton || session_ == nullptr) return false;
  if (pressed) {
    if (Running()) return true;
    QListWidgetItem* item = ListBox1->itemAt(mouse->position().toPoint());
    PasteVariableNames(*session_, item != nullptr ? ListBox1->row(item) : -1);
  } else {
    ClearVariableSelection(*session_);
  }
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return HandleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (watched == ListBox1->viewport()) return HandleListMouse(static_cast<QMouseEvent*>(event), true);
      break;
    case QEvent::MouseButtonRelease:
      if (watched == ListBox1->viewport()) return HandleListMouse(static_cast<QMouseEvent*>(event), false);
      break;
    case QEvent::Wheel:
      return HandleZoomWheel(watched, static_cast<QWheelEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return HandleDrop(watched, event);
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (Running()) {
    // A script stops at its next statement; the window closes once the run has ended.
    if (ask_(CloseQuestion::StopRun, CloseQuestionText(CloseQuestion::StopRun, false, false)).choice !=
        CloseAnswer::Yes)
      return;
    StopRun();
    close_after_run_ = true;
    return;
  }
  if (!ConfirmUnsavedWork()) return;
  SaveLayout();
  event->accept();
}

bool MainWindow::ConfirmUnsavedWork() {
  if (services_ == nullptr) return true;
  const bool journal = services_->UnsavedJournal(), output = services_->UnsavedOutput();
  QSettings settings;
  if ((!journal && !output) || !settings.value(kAskToSaveKey, true).toBool()) return true;
  const CloseAnswer answer =
      ask_(CloseQuestion::SaveChanges, CloseQuestionText(CloseQuestion::SaveChanges, journal, output));
  if (answer.choice == CloseAnswer::Cancel) return false;
  if (answer.dont_ask_again) settings.setValue(kAskToSaveKey, false);
  if (answer.choice == CloseAnswer::No) return true;
  // Each save asks for its file; cancelling one, or a failed save, keeps the window open.
  if (journal) JournalSaveClicked();
  if (output && !services_->UnsavedJournal()) SaveOutputClicked();
  return !services_->UnsavedJournal() && !services_->UnsavedOutput();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_once_) {
    shown_once_ = true;
    Memo1->setFocus();
  }
}
