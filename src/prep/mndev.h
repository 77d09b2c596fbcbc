#pragma once

struct Session;

// "mndev x [out]": out (default x.mndev) = x minus its mean, weighted by WeightVar while
// weighting is on. The mean is taken before anything is written, so out may be x itself.
void MndevCommand(Session& session);
