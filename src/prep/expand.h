#pragma once

struct Session;

// expand VAR: repeats every observation VAR times, in place (whole counts of 0 or more; a count
// of 0 or a missing count drops the observation). A fraction, a negative or an infinite count
// changes nothing.
void ExpandCommand(Session& session);
