#pragma once

#include <string>

#include "session/output.h"
#include "session/session.h"

// Writes why an estimation stops without estimates (`fragment`, as the output shows it) and keeps
// `reason` in the results, for the commands that run estimations with the output switched off.
inline void StopEstimation(Session& session, const std::string& reason, const std::string& fragment) {
  session.Results.LastFailure = reason;
  WriteOutput(session, fragment);
}
