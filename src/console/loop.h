#pragma once

#include <string_view>

struct Session;

// loop VAR while CONDITION / loop init EXPRESSION / loop turn [EXPRESSION]. A statement that
// fits none of the forms does nothing.
void LoopCommand(Session& session);

// The value of a loop expression with the loop variable replaced; missing when unreadable.
double EvaluateLoopExpression(Session& session, std::string_view text);

// Before dispatch: records the statement into the loop body, or replaces it by the next
// recorded one while replaying; then puts the loop variable's value into its words.
void ApplyLoopStages(Session& session);

// Ends a loop in progress at once (Esc): no further turn, label hidden.
void StopLoop(Session& session);

// True while recorded statements are being replayed; the runner then runs the next one.
bool ReplayingLoop(const Session& session);
