/*
 * Builds a symmetric association matrix over the named variables. For each unordered pair,
 * OneDirection runs an inner model each way through RunInnerModel and reads an effect size from
 * session.Results, and ComaCommand averages the two readings. Failed runs add notes, which are
 * written after the table.
 */
#include "analysis/correlation_matrix.h"

#include <cmath>
#include <string>
#include <vector>

#include "analysis/inner_model_run.h"
#include "analysis/result_entry.h"
#include "model/effect_size.h"
#include "model/estimation_interrupt.h"
#include "model/inner_run_scope.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

// One direction: y modelled on x; the effect size of x, or with /M the signed root of R²P. A run
// that leaves no estimates adds its note.
double OneDirection(Session& session, const std::string& y, const std::string& x, bool root_r2p, bool least_squares,
                    std::vector<std::string>& notes) {
  const std::string failure = RunInnerModel(session, {"COMA", y, x}, {"COMA", least_squares ? "/OLS" : y, x});
  if (!failure.empty()) notes.push_back(FailedModelNote(y, {x}, failure));
  const EstimationResults& results = session.Results;
  // With /M the root of R²P takes the sign of the first estimate, so a negative slope gives a
  // negative cell.
  if (root_r2p) return std::sqrt(results.LastR2P) * Sign(ResultAt(results.LastEstimates, 0));
  return ResultAt(results.LastRho, 0);
}

}  // namespace

void ComaCommand(Session& session) {
  if (session.Args.size() < 2) {
    SetError(session, 1, "[COMA] coma variable_list");
    return;
  }
  std::vector<std::string> selected;  // the words as typed
  bool root_r2p = false, least_squares = false;
  for (std::size_t i = 1; i < session.Args.size(); ++i) {
    const std::string& word = session.Args[i];
    // Words that name a variable are kept as typed, duplicates included. /M and /PM match in any
    // case, and any other word is dropped without an error.
    if (FindVariable(session, word) >= 0) {
      selected.push_back(word);
    } else if (AsciiUpper(word) == "/M") {
      root_r2p = true;
    } else if (AsciiUpper(word) == "/PM") {
      least_squares = true;
    }
  }
  if (selected.empty()) {
    SetError(session, 2, "[COMA] bad variable list!");
    return;
  }

  const std::size_t k = selected.size();
  std::vector<std::vector<double>> cells(k, std::vector<double>(k, kMissing));
  std::vector<std::string> notes;
  {
    InnerRunScope scope(session, InnerEstimates::Quick);
    // This counts the upper triangle with its diagonal: for k = 3 it is 6 pairs, and each pair
    // costs two inner runs.
    const int pairs = static_cast<int>(k * (k + 1) / 2);
    int done = 0;
    session.Window.SetCommandProgress(done, pairs);
    for (std::size_t i = 0; i < k && !session.StopRequested; ++i) {
      for (std::size_t j = i; j < k && !session.StopRequested; ++j) {
        const double r1 = OneDirection(session, selected[i], selected[j], root_r2p, least_squares, notes);
        const double r2 = OneDirection(session, selected[j], selected[i], root_r2p, least_squares, notes);
        // The diagonal also runs each variable on itself in both directions; /PM then overwrites
        // that cell with 1.
        cells[i][j] = (r1 + r2) * 0.5;
        if (least_squares && i == j) cells[i][j] = 1.0;
        session.Window.SetCommandProgress(++done, pairs);
      }
    }
  }
  // A stopped run writes only the interruption notice, and the partly filled cells are discarded.
  if (session.StopRequested) return WriteEstimationInterrupted(session);

  using html::Cell;
  html::Table table;
  std::vector<Cell> header{Cell()};
  for (const auto& word : selected) header.push_back(Cell::Bold(word));
  table.Row(header);
  for (std::size_t i = 0; i < k; ++i) {
    std::vector<Cell> row{Cell::Bold(selected[i])};
    // Only the upper triangle is shown. Cells below the diagonal stay blank because the matrix is
    // symmetric by construction.
    for (std::size_t j = 0; j < k; ++j) row.push_back(j < i ? Cell() : Cell::Number(session, cells[i][j]));
    table.Row(row);
  }
  WriteOutput(session, table.Html());
  for (const auto& note : notes) WriteOutput(session, note);
}
