#pragma once

#include "session/estimation_results.h"

struct Session;

// Prints what the kernel's part of an estimation found, in the order it was found: the estimates
// (or the least-squares fit, or why there are none), then the fit and the predictive effects.
void PrintEstimation(Session& session, const EstimationResults& report);
