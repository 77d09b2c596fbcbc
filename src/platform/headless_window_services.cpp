/*
 * Records the window's state in plain fields instead of drawing it: the status caption, progress
 * bars, terminal text with caret and selection, the variable list, the loop label and queued
 * file-dialog answers. Terminal edits keep the caret, the selection start and the selection length
 * inside the text. Lines are numbered from 0 by newline positions.
 */
#include "platform/headless_window_services.h"

#include <algorithm>
#include <utility>

#include "platform/terminal_lines.h"

void HeadlessWindowServices::SetStatus(const std::string& caption, Color color) {
  status = caption;
  status_color = color;
}

void HeadlessWindowServices::SetProgressRange(Bar bar, int minimum, int maximum) {
  auto& state = Progress(bar);
  state.minimum = minimum;
  state.maximum = maximum;
  // The position is clamped into the new range. max(minimum, maximum) keeps clamp's bounds ordered
  // when maximum is below minimum, which pins the position to minimum.
  state.position = std::clamp(state.position, minimum, std::max(minimum, maximum));
}

void HeadlessWindowServices::SetProgressPosition(Bar bar, int position) {
  auto& state = Progress(bar);
  state.position = std::clamp(position, state.minimum, std::max(state.minimum, state.maximum));
}

void HeadlessWindowServices::StepProgress(Bar bar) {
  auto& state = Progress(bar);
  // Each step adds step and stops at maximum, never wrapping past it.
  state.position = std::min(state.position + state.step, state.maximum);
}

std::vector<std::size_t> HeadlessWindowServices::LineStarts() const {
  std::vector<std::size_t> starts;
  if (terminal.empty()) return starts;
  starts.push_back(0);
  // A trailing newline starts no new line: "a\nb\n" gives starts {0, 2}.
  for (std::size_t i = 0; i < terminal.size(); ++i)
    if (terminal[i] == '\n' && i + 1 < terminal.size()) starts.push_back(i + 1);
  return starts;
}

int HeadlessWindowServices::TerminalLineCount() { return static_cast<int>(SplitTerminalLines(terminal).size()); }

std::string HeadlessWindowServices::TerminalLine(int k) {
  std::vector<std::string> lines = SplitTerminalLines(terminal);
  return k < 0 || k >= static_cast<int>(lines.size()) ? std::string{} : std::move(lines[k]);
}

void HeadlessWindowServices::SetTerminalLine(int k, const std::string& text) {
  const auto starts = LineStarts();
  // A k outside the lines LineStarts finds leaves the text unchanged.
  if (k < 0 || k >= static_cast<int>(starts.size())) return;
  const std::size_t begin = starts[k];
  std::size_t end = terminal.find('\n', begin);
  if (end == std::string::npos) end = terminal.size();
  // Only the line's text is replaced, and its newline stays.
  terminal.replace(begin, end - begin, text);
}

void HeadlessWindowServices::SetTerminalText(const std::string& text) {
  terminal = text;
  selection_length = 0;
  // The caret is kept within the new text and any selection is dropped.
  caret = std::min<int>(caret, static_cast<int>(terminal.size()));
  selection_start = caret;
}

std::string HeadlessWindowServices::TerminalSelectedText() {
  const auto size = static_cast<int>(terminal.size());
  const int start = std::clamp(selection_start, 0, size);
  // Both ends are clamped, so a stale selection past the end returns only what remains of it, or
  // an empty string.
  const int length = std::clamp(selection_length, 0, size - start);
  return terminal.substr(start, length);
}

void HeadlessWindowServices::ReplaceTerminalSelection(const std::string& text) {
  const auto size = static_cast<int>(terminal.size());
  // With no selection the text is inserted at the caret. Afterwards the caret sits just after the
  // inserted text, with nothing selected.
  const int start = std::clamp(selection_length > 0 ? selection_start : caret, 0, size);
  const int length = std::clamp(selection_length, 0, size - start);
  terminal.replace(start, length, text);
  caret = start + static_cast<int>(text.size());
  selection_start = caret;
  selection_length = 0;
}

void HeadlessWindowServices::SetTerminalCaret(int position) {
  caret = std::clamp(position, 0, static_cast<int>(terminal.size()));
  selection_start = caret;
  selection_length = 0;
}

void HeadlessWindowServices::AddVariableListItem(const std::string& name) {
  variable_list.push_back(name);
  // selected grows alongside variable_list, so both share indexes.
  selected.push_back(false);
}

std::string HeadlessWindowServices::VariableListItem(int index) {
  if (index < 0 || index >= VariableListCount()) return {};
  return variable_list[index];
}

bool HeadlessWindowServices::VariableListSelected(int index) {
  return index >= 0 && index < static_cast<int>(selected.size()) && selected[index];
}

void HeadlessWindowServices::SetLoopLabel(bool visible, const std::string& caption) {
  loop_label_visible = visible;
  loop_label = caption;
}

std::optional<std::string> HeadlessWindowServices::RunFileDialog(Dialog dialog) {
  dialogs_shown.push_back(dialog);
  // Every dialog is recorded. Queued answers are used in order, one per dialog, and with none left
  // the result is nullopt.
  if (dialog_answers.empty()) return std::nullopt;
  auto answer = dialog_answers.front();
  dialog_answers.pop_front();
  return answer;
}
