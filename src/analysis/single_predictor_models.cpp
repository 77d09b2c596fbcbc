#include "analysis/single_predictor_models.h"

#include <string>

#include "analysis/result_entry.h"
#include "model/estimate_driver.h"
#include "model/inner_run_scope.h"
#include "model/model_command.h"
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
  {
    InnerRunScope scope(session);
    int done = 0;
    for (const std::string& d : dependents) {
      session.Window.SetCommandProgress(done++, static_cast<int>(dependents.size()));
      RunModel(session, {"XMOD", d, predictor});
      RunEstimate(session, {"XMOD"});
      table.Row({d, html::Cell::Number(session, ResultAt(session.Results.LastRho, 0)),
                 html::Cell::Number(session, session.Results.LastR2P)});
    }
  }
  WriteOutput(session, "Effect of " + html::Text(predictor) + "<br>" + table.Html());
}
