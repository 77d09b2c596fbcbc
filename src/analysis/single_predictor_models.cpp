#include "analysis/single_predictor_models.h"

#include <string>

#include "analysis/result_entry.h"
#include "model/estimate_driver.h"
#include "model/inner_run_scope.h"
#include "model/model_command.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"

void XmodCommand(Session& session) {
  if (session.Args.size() < 3) {
    SetError(session, 1, "[XMOD] xmod independent_variable dependend_variables_list");
    return;
  }
  const std::string predictor = session.Args[1];
  const std::vector<std::string> dependents(session.Args.begin() + 2, session.Args.end());
  const char separator = session.settings.DecimalSeparator;
  std::string text =
      "Effect of " + predictor + "<br><table><tr><td><b>Dependend</b></td><td><b>Rho</b></td><td><b>R²</b></td></tr>";
  {
    InnerRunScope scope(session);
    int done = 0;
    for (const std::string& d : dependents) {
      session.Window.SetCommandProgress(done++, static_cast<int>(dependents.size()));
      RunModel(session, {"XMOD", d, predictor});
      RunEstimate(session, {"XMOD"});
      text += "<tr><td>" + d + "</td><td>" + FormatNumber(ResultAt(session.Results.LastRho, 0), separator) +
              "</td><td>" + FormatNumber(session.Results.LastR2P, separator) + "</td></tr>";
    }
  }
  WriteOutput(session, text + "</table>");
}
