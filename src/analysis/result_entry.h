#pragma once

#include <cstddef>

#include "session/types.h"

// Entry k of a result list of the last estimation, or missing when the estimation left none
// there (a failed run leaves one missing entry).
inline double ResultAt(const Txlist& list, std::size_t k) { return k < list.size() ? list[k] : kMissing; }
