/*
 * Runs one inner model per dependent variable on the single predictor and collects each run's
 * effect size and R²P into one HTML table. A note for each failed run is written after the table.
 * The inner runs share the session's result fields, so each row is read straight after its own
 * run, inside the InnerRunScope. A stop request ends the loop and writes only the interruption
 * message.
 */
#include "analysis/single_predictor_models.h"

#include <string>
#include <vector>

#include "analysis/inner_model_run.h"
#include "analysis/result_entry.h"
#include "model/estimation_interrupt.h"
#include "model/inner_run_scope.h"
#include "session/output.h"
#include "session/session.h"

void XmodCommand(Session& session) {
  if (session.Args.size() < 3) {
    SetError(session, 1, "[XMOD] xmod independent_variable dependend_variables_list");
    return;
  }
  const std::string predictor = session.Args[1];
  const std::vector<std::string> dependents(session.Args.begin() + 2, session.Args.end());
  html::Table table;
  table.Header({"Dependend", "Rho", "R²"});
  std::vector<std::string> notes;
  {
    InnerRunScope scope(session);
    int done = 0;
    for (const std::string& d : dependents) {
      if (session.StopRequested) break;
      session.Window.SetCommandProgress(done++, static_cast<int>(dependents.size()));
      // A failed run still adds its row, because ResultAt turns an empty LastRho into a missing
      // value.
      const std::string failure = RunInnerModel(session, {"XMOD", d, predictor}, {"XMOD"});
      if (!failure.empty()) notes.push_back(FailedModelNote(d, {predictor}, failure));
      table.Row({d, html::Cell::Number(session, ResultAt(session.Results.LastRho, 0)),
                 html::Cell::Number(session, session.Results.LastR2P)});
    }
  }
  // This is checked after the scope has ended, so a loop cut short by a stop writes no partial
  // table.
  if (session.StopRequested) return WriteEstimationInterrupted(session);
  WriteOutput(session, "Effect of " + html::Text(predictor) + "<br>" + table.Html());
  for (const auto& note : notes) WriteOutput(session, note);
}
