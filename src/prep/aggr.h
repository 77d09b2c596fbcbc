#pragma once

struct Session;

// "aggr id /MEAN: v.. /SUM: v.. /CLATEST(t): v..": appends one observation per distinct id
// value (order of first occurrence) holding the group's means (weighted while weighting is on),
// plain sums and the values at its latest complete observation, marked by ~aggr.id = 1.
void AggrCommand(Session& session);
