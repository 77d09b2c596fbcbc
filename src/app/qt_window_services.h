#pragma once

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
  void StatementEnded() override;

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
  void TableChanged();

  MainWindow& window_;
  BarState estimation_, run_;
  // The journal is read-only and written only through us, so this copy is its exact text
  // (an empty journal and one empty line look alike in the editor).
  std::vector<std::string> journal_;
  FileDialogRunner file_dialog_;
  std::function<void()> table_listener_;
};
