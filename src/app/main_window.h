#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "app/close_prompts.h"
#include "app/help_window.h"

class ButtonPanel;
class QtWindowServices;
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
// opens the help for the command word at the caret or else the documentation, Esc stops a run)
// and passes it on; Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom the text panes and Ctrl+Shift+W closes
// every plot window. A data file dropped onto it is imported by a typed statement.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The session whose commands the window runs and the services that serve it; set once before
  // the window is used.
  void Attach(Session& session, QtWindowServices& services) {
    session_ = &session;
    services_ = &services;
  }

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

  // The help window at `topic` (see HelpWindow::ShowTopic); created on first use.
  void ShowHelp(const QString& topic);
  HelpWindow* Help() const { return help_; }
  // Where the help window reads the reference; tests point it at their own files.
  void SetReferenceFolders(const QStringList& folders) { reference_folders_ = folders; }

  // Imports a data file the way a person would: `import "NAME"` typed into the terminal and run,
  // so that it lands in the journal; the terminal's own text comes back afterwards.
  void ImportFile(const QString& path);

  // Text size of the output pane, the terminal and the journal, in steps from the usual size.
  void SetZoom(int steps);
  int Zoom() const { return zoom_; }

  // Size, position, divider positions and zoom, kept in the program's settings between starts.
  void SaveLayout() const;
  // False when no layout was kept (a first start, or after the settings were reset).
  bool RestoreLayout();

  // Closing asks these questions; tests answer them in place of a person.
  using CloseQuestionRunner = std::function<CloseAnswer(CloseQuestion, const QString& text)>;
  void SetCloseQuestionRunner(CloseQuestionRunner runner) { ask_ = std::move(runner); }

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
  bool HandleZoomWheel(QObject* watched, QWheelEvent* wheel);
  bool HandleDrop(QObject* watched, QEvent* event);
  // F1 on a command or function word in the terminal or the journal: its help. False otherwise.
  bool HelpAtCaret();
  // Before closing: journal and output saved or knowingly dropped. False to stay open.
  bool ConfirmUnsavedWork();
  bool Running() const;
  // Calls a button's handler; outside a run nobody else would report its failure, so it goes
  // to the output at once.
  void CallReportingFailure(void (&handler)(Session&));

  Session* session_ = nullptr;
  QtWindowServices* services_ = nullptr;
  bool termination_pending_ = false;
  bool close_after_run_ = false;
  bool shown_once_ = false;
  int zoom_ = 0;
  QPointer<HelpWindow> help_;
  QStringList reference_folders_;
  CloseQuestionRunner ask_;
};
