#include "model/estimation_interrupt.h"

#include "session/output.h"

void WriteEstimationInterrupted(Session& session) {
  WriteOutput(session, html::Note("Note: The estimation was stopped (Esc): its results are missing."));
}
