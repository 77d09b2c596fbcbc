#pragma once

#include <string>
#include <vector>

struct Session;

// "estimate [options]": codes the model's Y into ordered categories, builds the stacked data set
// of adjacent-category comparisons and runs the kernel. Options: /OLS, /DREF, /RES:name,
// /PRED:name, /EDS:name, /BETA.
void EstimateCommand(Session& session);

// The same for callers that estimate internally (scaling, imputation, correlation models):
// `words` are the statement words, words[0] a command word of the caller's choice that is not
// examined. Args is restored afterwards. The run's report is in session.Results (LastR2E, LastR2P,
// LastEstimates, LastRho, LastBeta, LastConverged and the tables), variables named by /RES: and
// /PRED: in the data table; output is written unless suppressed.
void RunEstimate(Session& session, const std::vector<std::string>& words);

// Adjacent-category comparisons of the coded cases: [K + C][m] with the response, the
// predictors, the constant, the comparison indicators and the case weight (see ESTIMATE).
void BuildStackedData(Session& session, int category_count);
