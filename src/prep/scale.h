#pragma once

#include <string>
#include <vector>

#include "session/types.h"

struct Session;

// "scale out item1 item2 ...": out = the sum of the standardised items, each weighted by its mean
// absolute ordinal correlation with the other items. Replaces the current model.
void ScaleCommand(Session& session);

// Ordinal correlations of the variables that `names` find, k x k with a zero diagonal: for every
// ordered pair (a, b) the model of a on b is estimated quietly (quick estimates requested) and
// R[a][b] = sqrt(R²P) * sign(coefficient), 0 when missing; then R[a][b] and R[b][a] become their
// mean. Empty when fewer than two names find a variable. The model state is left as the last
// pair built it.
TVal OrdinalCorrelationMatrix(Session& session, const std::vector<std::string>& names);
