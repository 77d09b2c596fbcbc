/*
 * Writes the yellow note for an estimation stopped by Esc.
 */
#include "model/estimation_interrupt.h"

#include <string>

#include "session/output.h"

void WriteEstimationInterrupted(Session& session) {
  WriteOutput(session, html::Note(std::string("Note: ") + kEstimationStopped));
}
