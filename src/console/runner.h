#pragma once

#include <string>
#include <vector>

struct Session;

// Runs the terminal (its selection, if any) statement by statement. A failure never stops a run.
void RunTerminal(Session& session);

// Esc, or an interrupt in batch mode, while a run is in progress: the run ends before its next
// statement (loop turns included) and a running estimation between two bootstrap passes. The
// status label says at once that the stop was received. Outside a run it does nothing.
void RequestStop(Session& session);

// Executes every line of the terminal as it stands when called; typing into the terminal while
// the run lets events through changes nothing of it.
void ExecuteTerminal(Session& session);

// Lower-cases Args[0] and calls its handler; an unknown word gives a red line. Nothing a handler
// throws gets past this: it becomes the statement's error.
void Dispatch(Session& session);

// The words of one terminal line after comment, quote, split and last-word rules.
std::vector<std::string> StatementWords(Session& session, const std::string& working_text);
