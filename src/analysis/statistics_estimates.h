#pragma once

struct Session;

// "stes [s1 s2 ...]": estimate, bootstrap standard error, t and the bias-corrected 2.5 and 97.5
// percentile bounds of the named statistics, or of all of them.
void StesCommand(Session& session);
