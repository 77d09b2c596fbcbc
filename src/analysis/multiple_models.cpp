#include "analysis/multiple_models.h"

#include <string>
#include <vector>

#include "analysis/result_entry.h"
#include "model/estimate_driver.h"
#include "model/inner_run_scope.h"
#include "model/model_command.h"
#include "session/data_table.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

void MmodCommand(Session& session) {
  if (session.Args.size() < 4) {
    SetError(session, 1, "[MMOD] mmod dependent_variables | independent_variables");
    return;
  }
  std::vector<std::string> dependents, predictors;
  bool residuals = false, predictive_effects = false, predictions = false;
  bool predictor_side = false;
  for (std::size_t i = 1; i < session.Args.size(); ++i) {
    const std::string& word = session.Args[i];
    const std::string upper = AsciiUpper(word);
    if (word == "|") {
      predictor_side = true;
    } else if (upper == "/RES") {
      residuals = true;
    } else if (upper == "/RPR") {
      predictive_effects = true;
    } else if (upper == "/PRED") {
      predictions = true;
    } else {
      (predictor_side ? predictors : dependents).push_back(word);
    }
  }
  if (dependents.empty() || predictors.empty()) {
    SetError(session, 2, "[MMOD] bad model");
    return;
  }

  const char separator = session.settings.DecimalSeparator;
  // [dependent][predictor], R²P in the last column.
  std::vector<std::vector<std::string>> cells(dependents.size(), std::vector<std::string>(predictors.size() + 1));
  {
    InnerRunScope scope(session);
    for (std::size_t r = 0; r < dependents.size(); ++r) {
      session.Window.SetCommandProgress(static_cast<int>(r), static_cast<int>(dependents.size()));
      const std::string& d = dependents[r];
      std::vector<std::string> model_words{"MMOD", d};
      model_words.insert(model_words.end(), predictors.begin(), predictors.end());
      RunModel(session, model_words);
      RunEstimate(session, {"MMOD", residuals ? "/RES:~res." + d : "", predictive_effects ? "/BETA" : "",
                            predictions ? "/PRED:^" + d : ""});
      const EstimationResults& results = session.Results;
      const Txlist& effects = predictive_effects ? results.LastBeta : results.LastRho;
      for (std::size_t k = 0; k < predictors.size(); ++k) cells[r][k] = FormatNumber(ResultAt(effects, k), separator);
      cells[r].back() = FormatNumber(results.LastR2P, separator);
    }
  }

  // Dependent variables run across, predictors down.
  std::string text = predictive_effects ? "Reporting r<br>" : "Reporting rho<br>";
  text += "<table><tr><td>↓X \\ Y→</td>";
  for (const auto& d : dependents) text += "<td><b>" + d + "</b></td>";
  text += "</tr>";
  for (std::size_t k = 0; k < predictors.size(); ++k) {
    text += "<tr><td>" + predictors[k] + "</td>";
    for (std::size_t r = 0; r < dependents.size(); ++r) text += "<td>" + cells[r][k] + "</td>";
    text += "</tr>";
  }
  text += "<tr><td>R²<sub>P</sub></td>";
  for (std::size_t r = 0; r < dependents.size(); ++r) text += "<td>" + cells[r].back() + "</td>";
  WriteOutput(session, text + "</tr></table>");
}
