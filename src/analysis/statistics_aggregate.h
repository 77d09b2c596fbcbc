#pragma once

struct Session;

// "stag MEAN(s;v) / SUM(t;u) / ...": defines weighted means and sums of variables as statistics
// and bootstraps them. The first stag of a run fixes the seed and the replication count; every
// term restarts the generator with that seed, so replication r of every statistic is computed on
// the same resample of observations.
void StagCommand(Session& session);
