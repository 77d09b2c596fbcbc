/*
 * Types names from the window's variable list into the terminal at the caret, or clears that
 * list's selection and hands the focus back to the terminal.
 */
#include "console/variable_list_paste.h"

#include "session/session.h"

void PasteVariableNames(Session& session, int item_under_pointer) {
  WindowServices& window = session.Window;
  const std::string terminal = window.TerminalText();
  const int caret = window.TerminalCaret();
  // No blank of our own after one the user has just typed.
  const bool after_blank =
      !terminal.empty() && caret > 0 && caret <= static_cast<int>(terminal.size()) && terminal[caret - 1] == ' ';
  // Only the first name can go without a leading blank: after "x " the names a and b give "a b",
  // otherwise " a b".
  std::string separator = after_blank ? "" : " ";
  std::string text;
  const int count = window.VariableListCount();
  for (int item = 0; item < count; ++item) {
    // An item_under_pointer of -1 matches no item, so only selected items count.
    if (!window.VariableListSelected(item) && item != item_under_pointer) continue;
    text += separator + window.VariableListItem(item);
    separator = " ";
  }
  window.FocusTerminal();
  window.ReplaceTerminalSelection(text);
}

void ClearVariableSelection(Session& session) {
  session.Window.DeselectVariableList();
  session.Window.FocusTerminal();
}
