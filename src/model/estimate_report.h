#pragma once

#include <string>

#include "session/estimation_results.h"

struct Session;

// Prints what the kernel's part of an estimation found, in the order it was found: the estimates
// (or the least-squares fit, or why there are none), then the fit and the predictive effects.
void PrintEstimation(Session& session, const EstimationResults& report);

// Why the run stopped without estimates, as its message says it; empty when it did not stop.
std::string StopReason(const EstimationResults& report);
