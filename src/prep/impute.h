#pragma once

struct Session;

// "impute v1 v2 ...": for every listed variable t, ~t.impute = the R²P-weighted mean of the
// predictions of t by each other listed variable alone (quiet single-predictor models, quick
// estimates requested), ~t.impute.count = how many models gave a prediction. The listed
// variables keep their values; the current model is replaced.
void ImputeCommand(Session& session);
