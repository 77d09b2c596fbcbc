#pragma once

struct Session;

// compute TARGET [=] EXPRESSION...: fills TARGET with the expression's value at every
// observation, in order, so later observations see the values written for earlier ones.
// Target "#void" keeps only the side effects. Writes no output and reports nothing.
void ComputeCommand(Session& session);
