#pragma once

struct Session;

// "coma a b c ... [/M] [/PM]": every pair of variables modelled in both directions; a cell is the
// mean of the two effect sizes. Asks the estimations to skip the bootstrap (granted only while
// "$bbc" is off) and leaves SkipBootstrap false.
void ComaCommand(Session& session);
