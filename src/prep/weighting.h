#pragma once

#include "session/types.h"

struct Session;

// Run by the runner before every statement: weighting follows its variable's index and is
// switched off once the variable is gone. Writes no output.
void RefreshWeighting(Session& session);

// Weighting off: state cleared and the indicator showing "off (1)".
void SwitchWeightingOff(Session& session);

// The weights a statistic should use: a copy of the weighting variable (looked up by its name)
// while weighting is on, else an empty list, which the primitives read as "all weights 1".
Txlist CurrentWeights(const Session& session);

// Weighting off: the number of non-missing values of the variable. Weighting on: the sum of the
// weights over the observations where the variable and its weight are present, rounded to the
// nearest integer (halves to even; saturating at the int range, 0 for a NaN sum). 0 for an
// unknown variable index.
int WeightedCount(const Session& session, int variable);
// The same sum without rounding (the function OBS); NaN for an unknown variable index.
double ValidCount(const Session& session, int variable);

// n / (sum of squares) over the n non-missing values of variable w, ignoring the weighting
// state; NaN for w = -1 or when that sum is not above 0. For weights with mean 1 this is the
// usual efficiency (sum w)^2 / (n * sum w^2); other means are not rescaled.
double WeightingEfficiency(const Session& session, int w);

// weightby [NAME]: chooses the weighting variable, or switches weighting off when no name is
// given or the name is unknown. Never sets an error.
void WeightbyCommand(Session& session);
// wnorm INPUT [OUTPUT]: OUTPUT (default INPUT.wnorm) := INPUT / mean of INPUT.
void WnormCommand(Session& session);
