/*
 * Decides whether the full-sample pass settled and, if it did not, words the note that says so.
 * The mode comes from the session's precision setting and selects the iteration cap and
 * resolution.
 */
#include "model/convergence_note.h"

#include "session/output.h"
#include "session/session.h"

CdfMode CdfModeOf(const Session& session) { return session.settings.CdfPrecise ? CdfMode::Exact : CdfMode::Tabulated; }

bool FullSampleConverged(CdfMode mode, int iterations, double last_step) {
  const IterationRule rule = IterationRuleOf(mode);
  // A pass that stopped before the cap counts as settled, and so does one that reached the cap
  // with a last step at or below the resolution.
  return !(iterations >= rule.MaxIterations && last_step > rule.ConvergenceResolution);
}

std::string NonConvergenceNote(const Session& session, CdfMode mode, double last_step) {
  std::string text = "Note: The estimation did not converge: after " +
                     std::to_string(IterationRuleOf(mode).MaxIterations) + " iterations the largest step was still " +
                     html::Number(session, last_step) + ". The estimates are not a solution.";
  // The table's steps leave the equations without an exact root; the exact mode has one.
  if (mode == CdfMode::Tabulated) text += " For the exact solution, use <i>$cdfprec true</i>.";
  return html::Note(text);
}
