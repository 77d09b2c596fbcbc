#pragma once

struct Session;

// The "save" button below the terminal: writes the journal lines to a chosen file.
void JournalSave(Session& session);
// The "load" button above the terminal: replaces the terminal text by a chosen file's lines.
void TerminalLoad(Session& session);
