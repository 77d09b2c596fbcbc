#pragma once

#include <string>

#include "model/newton_solver.h"

struct Session;

// The mode that "$cdfprec" asks for.
CdfMode CdfModeOf(const Session& session);

// Whether the full-sample pass settled: it did not, when it ran into the iteration cap with a
// step still above the mode's resolution.
bool FullSampleConverged(CdfMode mode, int iterations, double last_step);

// The yellow note for a full-sample pass that did not settle.
std::string NonConvergenceNote(const Session& session, CdfMode mode, double last_step);
