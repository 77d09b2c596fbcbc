#pragma once

struct Session;

// Right button pressed on the variable list: the selected names, plus the one under the pointer
// (`item_under_pointer`, -1 for none), are typed into the terminal at the caret, replacing its
// selection.
void PasteVariableNames(Session& session, int item_under_pointer);

// Right button released on the variable list: nothing stays selected, the terminal has the focus.
void ClearVariableSelection(Session& session);
