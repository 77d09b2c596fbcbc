#pragma once

#include "session/types.h"

struct Session;

struct PercentileBounds {
  double Lower = kMissing;  // shown under "2.5 Perc"
  double Upper = kMissing;  // shown under "97.5 Perc"
};

// Bias-corrected percentile interval of a bootstrap distribution: z0 = IDFN(share of draws not
// above the estimate), bounds at the levels NormalCdf(2*z0 -/+ 1.96). Follows "$idfnprec" and
// "$cdfprec", and gives 0 and 0 while SkipBootstrap asks for quick estimates. An estimate below
// every draw makes both bounds missing.
PercentileBounds BiasCorrectedInterval(const Session& session, const Txlist& draws, double estimate);
