/*
 * Fits each dependent variable on the same predictor list through RunInnerModel and collects
 * effect sizes and R²P per dependent into a grid. The grid is printed transposed, with predictors
 * down and dependents across, followed by any failure notes.
 */
#include "analysis/multiple_models.h"

#include <string>
#include <vector>

#include "analysis/inner_model_run.h"
#include "analysis/result_entry.h"
#include "model/estimation_interrupt.h"
#include "model/inner_run_scope.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

void MmodCommand(Session& session) {
  // Four words is the least a model can take, as in "mmod y | x".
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
    // "|" moves every later plain word to the predictor side, and a second "|" changes nothing.
    // Words are not checked as variables here; the inner runs report unknown ones.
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

  // [dependent][predictor], R²P in the last column.
  std::vector<std::vector<double>> cells(dependents.size(), std::vector<double>(predictors.size() + 1));
  std::vector<std::string> notes;
  {
    InnerRunScope scope(session);
    for (std::size_t r = 0; r < dependents.size() && !session.StopRequested; ++r) {
      session.Window.SetCommandProgress(static_cast<int>(r), static_cast<int>(dependents.size()));
      const std::string& d = dependents[r];
      std::vector<std::string> model_words{"MMOD", d};
      model_words.insert(model_words.end(), predictors.begin(), predictors.end());
      // Options that are off become empty words. With /RES and /PRED on for dependent y, the words
      // are "/RES:~res.y" and "/PRED:^y".
      const std::string failure = RunInnerModel(session, model_words,
                                                {"MMOD", residuals ? "/RES:~res." + d : "",
                                                 predictive_effects ? "/BETA" : "", predictions ? "/PRED:^" + d : ""});
      if (!failure.empty()) notes.push_back(FailedModelNote(d, predictors, failure));
      const EstimationResults& results = session.Results;
      // /RPR selects LastBeta instead of LastRho. Column k holds predictor k, and the extra column
      // keeps R²P.
      const Txlist& effects = predictive_effects ? results.LastBeta : results.LastRho;
      for (std::size_t k = 0; k < predictors.size(); ++k) cells[r][k] = ResultAt(effects, k);
      cells[r].back() = results.LastR2P;
    }
  }
  if (session.StopRequested) return WriteEstimationInterrupted(session);

  // Dependent variables run across, predictors down.
  using html::Cell;
  html::Table table;
  std::vector<Cell> header{"↓X \\ Y→"};
  for (const auto& d : dependents) header.push_back(Cell::Bold(d));
  table.Row(header);
  // Each printed row reads one column of cells across all dependents, which turns the grid on its
  // side.
  const auto add_row = [&](Cell label, std::size_t column) {
    std::vector<Cell> row{std::move(label)};
    for (std::size_t r = 0; r < dependents.size(); ++r) row.push_back(Cell::Number(session, cells[r][column]));
    table.Row(row);
  };
  for (std::size_t k = 0; k < predictors.size(); ++k) add_row(predictors[k], k);
  // The final row shows R²P from the last column.
  add_row(Cell::Markup("R²<sub>P</sub>"), predictors.size());
  // The prefix names which effect the numbers are.
  WriteOutput(session, (predictive_effects ? "Reporting r<br>" : "Reporting rho<br>") + table.Html());
  for (const auto& note : notes) WriteOutput(session, note);
}
