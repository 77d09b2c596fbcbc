#pragma once

#include <QMainWindow>

class ButtonPanel;
class OutputPane;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
struct Session;

// The main window (TForm1): its controls carry the names the rest of the program knows them by.
// The window sees every key first (Ctrl+Enter runs, Ctrl+Shift+Enter runs the caret's line, F1
// opens the documentation, Esc stops a run) and passes it on.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The session whose commands the window runs; set once before the window is used.
  void Attach(Session& session) { session_ = &session; }

  // Handlers of the window's keys and buttons.
  void Run();
  // Runs only the terminal line under the caret, as a selection of that line would run.
  void RunCurrentLine();
  void OnlineDoc();
  void ClipboardData();
  void TerminalLoadClicked();
  void JournalSaveClicked();
  void SaveOutputClicked();
  void StopRun();

  // The program ends once the running run, if any, has finished.
  void RequestTermination();

  // Controls, by their names.
  ButtonPanel *Panel1, *Panel4, *Panel5, *Panel6, *ImportCSV1;
  QLabel *Label3, *Label4, *Label5, *Label6, *Label8, *Label9, *Label10, *Label11, *Label12, *Label13;
  QFrame* Panel3;
  QLineEdit* Edit1;
  QProgressBar *ProgressBar1, *ProgressBar2;
  OutputPane* IpHtmlPanel1;
  QListWidget* ListBox1;
  QPlainTextEdit *Memo1, *Memo2;
  QSplitter *MainSplitter, *RightSplitter;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool HandleKey(QObject* watched, QKeyEvent* key);
  bool HandleListMouse(QMouseEvent* mouse, bool pressed);
  bool Running() const;
  // Calls a button's handler; outside a run nobody else would report its failure, so it goes
  // to the output at once.
  void CallReportingFailure(void (&handler)(Session&));

  Session* session_ = nullptr;
  bool termination_pending_ = false;
  bool shown_once_ = false;
};
