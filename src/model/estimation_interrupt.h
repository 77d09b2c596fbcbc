#pragma once

struct Session;

// Esc (or an interrupt in batch mode) during an estimation: the bootstrap ends between two passes
// and a command that runs estimations of its own ends after the one under way. Either ends as an
// estimation that failed: its results stay missing and this yellow line says why.
void WriteEstimationInterrupted(Session& session);

// Why such an estimation gave no results.
inline constexpr const char* kEstimationStopped = "The estimation was stopped (Esc): its results are missing.";
