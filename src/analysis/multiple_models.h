#pragma once

struct Session;

// "mmod d1 d2 ... | p1 p2 ... [/RES] [/RPR] [/PRED]": every dependent variable on all predictors;
// a table of effect sizes (or, with /RPR, predictive effects) with R²P in a last row.
void MmodCommand(Session& session);
