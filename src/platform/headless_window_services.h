/*
 * Stands in for the main window by keeping every control as a public field that a test fills in
 * beforehand and reads afterwards. Most WindowServices calls simply store their argument in a
 * field or add one to a counter. Terminal calls work on a single string with byte offsets, and its
 * line calls go through LineStarts. ProcessEvents runs the on_process_events hook, so a test can
 * inject input, such as a cancel, in the middle of a long run.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/plot_spec.h"
#include "platform/window_services.h"

// In-memory controls: what tests and batch mode use in place of the window.
class HeadlessWindowServices final : public WindowServices {
 public:
  // One bar's settings: a fresh bar spans 0 to 100, steps by 1 and stays hidden until
  // ShowProgress(bar, true).
  struct ProgressBarState {
    int minimum = 0, maximum = 100, position = 0, step = 1;
    bool visible = false;
  };

  // The count is raised before the hook runs, so the hook already sees this call counted.
  void ProcessEvents() override {
    ++events_processed;
    if (on_process_events) on_process_events();
  }

  void SetStatus(const std::string& caption, Color color) override;
  void AppendStatus(const std::string& text) override { status += text; }

  void SetProgressRange(Bar bar, int minimum, int maximum) override;
  void SetProgressPosition(Bar bar, int position) override;
  void SetProgressStep(Bar bar, int step) override { Progress(bar).step = step; }
  void StepProgress(Bar bar) override;
  void ShowProgress(Bar bar, bool visible) override { Progress(bar).visible = visible; }

  int TerminalLineCount() override;
  std::string TerminalLine(int k) override;
  void SetTerminalLine(int k, const std::string& text) override;
  std::string TerminalText() override { return terminal; }
  void SetTerminalText(const std::string& text) override;
  int TerminalSelectionStart() override { return selection_start; }
  int TerminalSelectionLength() override { return selection_length; }
  std::string TerminalSelectedText() override;
  void ReplaceTerminalSelection(const std::string& text) override;
  int TerminalCaret() override { return caret; }
  void SetTerminalCaret(int position) override;
  void FocusTerminal() override { focus = "terminal"; }

  void AppendJournalLine(const std::string& line) override { journal.push_back(line); }
  std::vector<std::string> JournalLines() override { return journal; }
  // No caret is kept for the journal, so there is nothing to move.
  void JournalCaretToEnd() override {}
  void FocusJournal() override { focus = "journal"; }

  void ClearVariableList() override {
    variable_list.clear();
    // The selection flags are cleared with the list, so none outlives its item.
    selected.clear();
  }
  void AddVariableListItem(const std::string& name) override;
  int VariableListCount() override { return static_cast<int>(variable_list.size()); }
  std::string VariableListItem(int index) override;
  bool VariableListSelected(int index) override;
  // Keeps one flag per item and sets each of them to false.
  void DeselectVariableList() override { selected.assign(selected.size(), false); }

  std::string SeedText() override { return seed_text; }
  void SetSeedText(const std::string& text) override { seed_text = text; }

  void SetWeightingIndicator(const WeightingIndicator& indicator) override { weighting = indicator; }
  void SetLoopLabel(bool visible, const std::string& caption) override;

  // Only the number of changes is kept; the text itself is dropped.
  void OutputAppended(const std::string&) override { ++output_appends; }
  void OutputReplaced(const std::string&) override { ++output_replacements; }

  // Answers queued by a test; an empty queue answers "cancelled".
  std::optional<std::string> RunFileDialog(Dialog dialog) override;

  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }

  // Holds only the latest pair reported.
  void SetCommandProgress(int done, int total) override { command_progress = {done, total}; }
  // No window: the topic is kept and the caller learns that nothing was shown.
  bool ShowHelp(const std::string& topic) override {
    help_topics.push_back(topic);
    // Returning false tells the caller that nothing was shown.
    return false;
  }

  void RequestTermination() override { termination_requested = true; }
  void ShowPlot(const PlotSpec& spec) override { plots.push_back(spec); }

  // Any bar other than Estimation maps to run_bar. The reference lets the one-line setters write
  // straight into the stored state.
  ProgressBarState& Progress(Bar bar) { return bar == Bar::Estimation ? estimation_bar : run_bar; }

  // What the label shows before any SetStatus call.
  std::string status = "ready";
  Color status_color = Color::Lime;
  ProgressBarState estimation_bar, run_bar;
  std::string terminal;
  // Byte offsets into terminal.
  int selection_start = 0, selection_length = 0, caret = 0;
  std::string focus;
  std::vector<std::string> journal;
  std::vector<std::string> variable_list;
  std::vector<bool> selected;
  std::string seed_text;
  WeightingIndicator weighting;
  bool loop_label_visible = false;
  std::string loop_label = "looping:";
  // An entry that holds nothing stands for a cancelled dialog.
  std::deque<std::optional<std::string>> dialog_answers;
  std::vector<Dialog> dialogs_shown;
  std::string clipboard;
  bool termination_requested = false;
  std::vector<PlotSpec> plots;
  std::pair<int, int> command_progress{0, 0};
  std::vector<std::string> help_topics;
  // Lets a test check that a long computation still gave the window its turns.
  long events_processed = 0;
  // Called on every ProcessEvents, as the window's input handlers run there (an Esc key, say).
  std::function<void()> on_process_events;
  long output_appends = 0;
  long output_replacements = 0;

 private:
  // Byte offsets of the start of every line; TStrings semantics: "" has no line and a final
  // line end does not open another one.
  std::vector<std::size_t> LineStarts() const;
};
