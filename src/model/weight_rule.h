#pragma once

#include "session/types.h"

// A weight list counts only when it is as long as the data; anything else (empty, or one
// element beside longer data) means every weight is 1. Callers rely on this to ask for
// unweighted results.
inline bool WeightsApply(const Txlist& x, const Txlist& w) { return w.size() == x.size(); }

inline double WeightAt(const Txlist& w, bool weighted, std::size_t i) { return weighted ? w[i] : 1.0; }
