#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_services.h"

class MainWindow;
class QProgressBar;

// The window operations of the core, served by the main window's controls.
class QtWindowServices final : public WindowServices {
 public:
  explicit QtWindowServices(MainWindow& window);

  void ProcessEvents() override;

  void SetStatus(const std::string& caption, Color color) override;
  void AppendStatus(const std::string& text) override;

  void SetProgressRange(Bar bar, int minimum, int maximum) override;
  void SetProgressPosition(Bar bar, int position) override;
  void SetProgressStep(Bar bar, int step) override;
  void StepProgress(Bar bar) override;
  void ShowProgress(Bar bar, bool visible) override;

  int TerminalLineCount() override;
  std::string TerminalLine(int k) override;
  void SetTerminalLine(int k, const std::string& text) override;
  std::string TerminalText() override;
  void SetTerminalText(const std::string& text) override;
  int TerminalSelectionStart() override;
  int TerminalSelectionLength() override;
  std::string TerminalSelectedText() override;
  void ReplaceTerminalSelection(const std::string& text) override;
  int TerminalCaret() override;
  void SetTerminalCaret(int position) override;
  void FocusTerminal() override;

  void AppendJournalLine(const std::string& line) override;
  std::vector<std::string> JournalLines() override { return journal_; }
  void JournalCaretToEnd() override;
  void FocusJournal() override;

  void ClearVariableList() override;
  void AddVariableListItem(const std::string& name) override;
  int VariableListCount() override;
  std::string VariableListItem(int index) override;
  bool VariableListSelected(int index) override;
  void DeselectVariableList() override;

  std::string SeedText() override;
  void SetSeedText(const std::string& text) override;

  void SetWeightingIndicator(const WeightingIndicator& indicator) override;
  void SetLoopLabel(bool visible, const std::string& caption) override;

  void OutputAppended(const std::string& fragment) override;
  void OutputReplaced(const std::string& document) override;

  std::optional<std::string> RunFileDialog(Dialog dialog) override;

  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;

  void RequestTermination() override;
  void ShowPlot(const PlotSpec& spec) override;
  void StatementStarted() override;
  void StatementEnded() override;
  void SetCommandProgress(int done, int total) override;
  bool ShowHelp(const std::string& topic) override;
  void JournalSaved() override { journal_unsaved_ = false; }
  void OutputSaved() override { output_unsaved_ = false; }

  // Journal lines or output written since the last save (or since ForgetChanges).
  bool UnsavedJournal() const { return journal_unsaved_; }
  bool UnsavedOutput() const { return output_unsaved_; }
  // What start-up writes is no work of the user's.
  void ForgetChanges() { journal_unsaved_ = output_unsaved_ = false; }

  // Where a file dialog starts: the folder last used in any dialog (remembered between starts),
  // with the dialog's proposed file name.
  QString StartPath(Dialog dialog) const;
  void RunEnded() override { ShowJournal(); }

  // Told whenever the data table may have changed: after each statement and whenever the
  // variable list changes (also outside a run).
  void SetTableListener(std::function<void()> listener) { table_listener_ = std::move(listener); }

  // Tests answer the file dialogs in place of a person.
  using FileDialogRunner = std::function<std::optional<std::string>(Dialog)>;
  void SetFileDialogRunner(FileDialogRunner runner) { file_dialog_ = std::move(runner); }

 private:
  struct BarState {
    int minimum = 0, maximum = 100, position = 0, step = 1;
  };
  BarState& State(Bar bar) { return bar == Bar::Estimation ? estimation_ : run_; }
  QProgressBar* Widget(Bar bar);
  void ShowBar(Bar bar);
  void ShowStatus();
  void TableChanged();
  // Puts the journal lines of the run that the editor does not show yet into it.
  void ShowJournal();

  static constexpr auto kJournalInterval = std::chrono::milliseconds(20);

  MainWindow& window_;
  BarState estimation_, run_;
  // The status as the commands set it; while a statement runs, its "ready" waits for the end.
  QString status_text_ = "ready";
  Color status_color_ = Color::Lime;
  bool statement_running_ = false;
  // A command showing its own progress on the estimation bar.
  bool command_progress_ = false;
  bool journal_unsaved_ = false, output_unsaved_ = false;
  // The journal is read-only and written only through us, so this copy is its exact text
  // (an empty journal and one empty line look alike in the editor).
  std::vector<std::string> journal_;
  // Lines and the caret move not yet in the editor (see ProcessEvents).
  QStringList journal_pending_;
  bool journal_caret_pending_ = false;
  std::chrono::steady_clock::time_point journal_shown_{};
  std::optional<WeightingIndicator> weighting_shown_;
  FileDialogRunner file_dialog_;
  std::function<void()> table_listener_;
};
