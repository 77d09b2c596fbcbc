#pragma once

#include <string>

struct Session;

// Evaluates `equation` (words joined, as typed) at every stored bootstrap draw, writes its line
// and table and keeps the result in session.Teds.LastEds. The draw count is the smallest of the
// whole estimation memory. Returns false after setting "[EDS] faulty tables!" when nothing is
// stored; LastEds then keeps its previous contents.
bool ComputeEquation(Session& session, const std::string& equation);

// "eds" lists the estimation memory, "eds /RESET" empties it, "eds w1 w2 ..." computes an equation.
void EdsCommand(Session& session);
