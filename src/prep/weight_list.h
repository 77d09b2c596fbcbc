#pragma once

#include "session/types.h"

struct Session;

// For the commands that look the weighting variable up by its name each time: its index while
// weighting is on and the name still finds it, else -1.
int WeightVariableByName(const Session& session);
