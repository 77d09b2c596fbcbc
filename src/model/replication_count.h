#pragma once

#include <algorithm>

#include "model/rounding.h"
#include "session/session.h"

// Bootstrap replications for n cases: 1,000,000 / n rounded half to even, never fewer than the
// "$replnum" setting; no cases get the setting.
inline int BootstrapReplications(const Session& session, double n) {
  if (!(n > 0.0)) return session.settings.ReplNum;
  return std::max(static_cast<int>(RoundHalfEven(1000000.0 / n)), session.settings.ReplNum);
}
