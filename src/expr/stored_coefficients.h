#pragma once

#include <string_view>

struct Session;

// Where a reference "entry:coefficient" points in the estimation memory.
struct StoredCoefficient {
  int entry = -1;
  int coefficient = -1;
  int draws = 0;  // stored values of that coefficient

  bool found() const { return entry >= 0 && coefficient >= 0; }
};

// The last entry and, within it, the last coefficient whose names equal the first two pieces of
// the reference split at ":" (case-insensitive, nothing trimmed). Later pieces are ignored.
StoredCoefficient FindStoredCoefficient(const Session& session, std::string_view reference);
