#pragma once

#include <string>
#include <vector>

#include "session/estimation_results.h"

struct Session;

// The reported quantities of an ordinal run, in table order: the K-1 predictor coefficients, then
// the cut points tau_1 = -constant and tau_k = -(constant + indicator k-1). Row r of the result
// holds quantity r at every pass (same order as the replicates; the last is the full sample).
TVal ReportedQuantities(const TVal& replicates, int predictor_count, int comparison_count);

// Estimate (full sample), bootstrap median, bias-corrected percentile interval and signed effect
// size of every quantity. `names` label the rows (predictors, then "tau_1", "tau_2", ...).
std::vector<EstimateRow> SummarizeQuantities(const Session& session, const TVal& quantities,
                                             const std::vector<std::string>& names);
