#pragma once

#include <vector>

#include "model/least_squares.h"
#include "model/prediction_fit.h"
#include "session/estimation_results.h"

struct Session;

// The printing step of an estimation: results in, HTML out.

// The estimates table; rows after the first `predictor_count` are cut points.
void WriteEstimatesTable(Session& session, const std::vector<EstimateRow>& rows, int predictor_count);
void WriteOlsTable(Session& session, const OlsResult& ols);
void WriteFit(Session& session, const FitResult& fit);
void WriteBetaTable(Session& session, const FitResult& fit);
