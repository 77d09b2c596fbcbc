#pragma once

struct Session;

// The estimation proper, entered from ESTIMATE once the stacked data set is built (at once for
// /OLS). Reads the options from Args, seeds the generator from the seed box, runs the bootstrap
// (or the least-squares fit), prints the estimates, stores them in the estimation memory on
// request and hands over to prediction and fit. Sets no LastError.
void EstimateKernel(Session& session);

// The total of the model's own weights (rounded, half to even) for a model built with weighting,
// else its case count: the category frequencies use the same weights.
double ModelWeightTotal(const Session& session);
