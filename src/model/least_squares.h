#pragma once

#include "session/estimation_results.h"

struct Session;

// Weighted least squares of the model's Y (as built, not coded) on a constant and the predictors.
OlsResult OlsFit(const Session& session);
