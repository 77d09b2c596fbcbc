#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlotSpec;

// The operations of the main window that the core uses. The Qt window implements them for the
// desktop; HeadlessWindowServices keeps in-memory controls for tests and batch mode.
class WindowServices {
 public:
  enum class Bar { Estimation, Run };  // ProgressBar1, ProgressBar2
  enum class Dialog { OpenCsv, SaveCsv, OpenTerminal, SaveJournal, SaveOutput };
  enum class Color { Red, Yellow, Lime, Black, Green, Cream };

  struct WeightingIndicator {
    bool on = false;
    std::string detail;  // Label11's caption
    Color detail_color = Color::Lime;
  };

  virtual ~WindowServices() = default;

  // Returns after handling queued input; input handlers may run during the call.
  virtual void ProcessEvents() = 0;

  // Status label (Label8).
  virtual void SetStatus(const std::string& caption, Color color) = 0;
  virtual void AppendStatus(const std::string& text) = 0;

  // Progress bars: advancing past the maximum stays at the maximum.
  virtual void SetProgressRange(Bar bar, int minimum, int maximum) = 0;
  virtual void SetProgressPosition(Bar bar, int position) = 0;
  virtual void SetProgressStep(Bar bar, int step) = 0;
  virtual void StepProgress(Bar bar) = 0;
  virtual void ShowProgress(Bar bar, bool visible) = 0;

  // Terminal (Memo1). Line k is the k-th line without its line end; positions are byte offsets.
  virtual int TerminalLineCount() = 0;
  virtual std::string TerminalLine(int k) = 0;
  virtual void SetTerminalLine(int k, const std::string& text) = 0;
  virtual std::string TerminalText() = 0;
  virtual void SetTerminalText(const std::string& text) = 0;
  virtual int TerminalSelectionStart() = 0;
  virtual int TerminalSelectionLength() = 0;
  virtual std::string TerminalSelectedText() = 0;
  // Leaves the caret after the inserted text, with nothing selected.
  virtual void ReplaceTerminalSelection(const std::string& text) = 0;
  virtual int TerminalCaret() = 0;
  virtual void SetTerminalCaret(int position) = 0;  // clamped to the text
  virtual void FocusTerminal() = 0;

  // Journal (Memo2).
  virtual void AppendJournalLine(const std::string& line) = 0;
  virtual std::vector<std::string> JournalLines() = 0;
  virtual void JournalCaretToEnd() = 0;
  virtual void FocusJournal() = 0;

  // Variable list (ListBox1): items stay in insertion order.
  virtual void ClearVariableList() = 0;
  virtual void AddVariableListItem(const std::string& name) = 0;
  virtual int VariableListCount() = 0;
  virtual std::string VariableListItem(int index) = 0;
  virtual bool VariableListSelected(int index) = 0;
  virtual void DeselectVariableList() = 0;

  // Seed box (Edit1).
  virtual std::string SeedText() = 0;
  virtual void SetSeedText(const std::string& text) = 0;

  // Weighting indicator (Panel3, Label10, Label11) and loop label (Label13).
  virtual void SetWeightingIndicator(const WeightingIndicator& indicator) = 0;
  virtual void SetLoopLabel(bool visible, const std::string& caption) = 0;

  // Output pane: a fragment was appended to the document, or the whole document was replaced.
  virtual void OutputAppended(const std::string& fragment) = 0;
  virtual void OutputReplaced(const std::string& document) = 0;

  // File dialogs: the chosen name, or nothing when cancelled.
  virtual std::optional<std::string> RunFileDialog(Dialog dialog) = 0;

  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  // The program ends after the running run has finished.
  virtual void RequestTermination() = 0;

  // Opens a new plot window showing `spec`.
  virtual void ShowPlot(const PlotSpec& spec) = 0;

  // A statement is about to run, and has ended (replayed loop statements too). In between the
  // window shows the statement as busy, whatever its inner estimations report; at the end views
  // of the data table catch up.
  virtual void StatementStarted() {}
  virtual void StatementEnded() {}

  // A command that runs estimations of its own reports `done` of `total` steps on the estimation
  // bar; until the statement ends, the inner estimations no longer move that bar.
  virtual void SetCommandProgress(int /*done*/, int /*total*/) {}

  // Opens the help window at `topic` (a command word, or a function as "$NAME"; empty: the
  // beginning). False when there is no window to show it.
  virtual bool ShowHelp(const std::string& /*topic*/) { return false; }

  // The journal or the output document was written to a file.
  virtual void JournalSaved() {}
  virtual void OutputSaved() {}

  // The run has ended: controls that a window brings up to date only now and then show its end.
  virtual void RunEnded() {}
};
