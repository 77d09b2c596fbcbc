/*
 * Prepares a model's dependent variable for ordinal estimation and hands it to the kernel.
 * EstimateCommand checks the model, notes any change in weighting, and then either goes straight
 * to the least-squares kernel or codes Y. When Y is coded, many-valued Y is first reduced to
 * banded normal scores, codes 0..C-1 replace the values, a coding table is printed, and
 * BuildStackedData turns the cases into adjacent-category comparisons. All state lives in
 * session.Model: ModelYCodes, ModelYCopy, ModelYCategories, YCodingTable and StackedData are
 * written here in that order and read by the kernel. RunEstimate swaps in other statement words
 * around one such run.
 */
#include "model/estimate_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "model/code_table.h"
#include "model/estimate_options.h"
#include "model/estimation_stop.h"
#include "model/frequencies.h"
#include "model/kernel.h"
#include "model/model_categories.h"
#include "model/normal_tables.h"
#include "model/replication_count.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"

namespace {

// A model that can be estimated: names, and as many cases in every row as it claims.
bool ModelUsable(const ModelState& model) {
  // A model with no names or no cases is rejected before any sizes are compared, so the count used
  // below is positive.
  if (model.ModelVarNames.empty() || model.ModelObsCount <= 0) return false;
  const auto n = static_cast<std::size_t>(model.ModelObsCount);
  // ModelData needs one row per variable and ModelWeights one weight per case, because the loops
  // in this file index every row up to ModelObsCount.
  if (model.ModelData.size() != model.ModelVarNames.size() || model.ModelWeights.size() != n) return false;
  return std::all_of(model.ModelData.begin(), model.ModelData.end(),
                     [n](const Txlist& row) { return row.size() == n; });
}

void ResetResults(Session& session) { session.Results = EstimationResults{}; }

// Many-valued Y: mid-ranks of the categories over n, normal scores from the table, five bands.
void ReduceToNormalScores(Session& session) {
  ModelState& model = session.Model;
  Txlist& y = model.ModelData[0];
  const double n = model.ModelObsCount;
  // Mid-ranks come from the category counts taken before coding, so tied values share one rank.
  // For example, counts 3 and 2 give mid-ranks 2 and 4.5.
  const std::unordered_map<double, double> mid_rank = MidRanks(model.ModelYCategories);
  for (double& value : y) {
    const auto found = mid_rank.find(value);
    // A value that is not among the categories gets a score of 0.
    const double score = found != mid_rank.end() ? found->second : 0.0;
    // The mid-rank over n is a proportion, for example 4.5 / 5 = 0.9. Its normal quantile is
    // banded, and the 1 is added to the band.
    value = 1.0 + NormalScoreBand(NormalQuantileFast(score / n));
  }
}

// Codes 0 .. C-1 by the ascending values of row 0; leaves the coded categories in
// ModelYCategories and the codes in ModelYCodes, and Y back in row 0.
void CodeCategories(Session& session) {
  ModelState& model = session.Model;
  Txlist& y = model.ModelData[0];
  // The categories are read from the current row 0, so after ReduceToNormalScores they are the
  // bands rather than the raw values.
  model.ModelYCategories = ModelCategories(session, 0);
  for (std::size_t i = 0; i < y.size(); ++i) {
    const auto found = std::find_if(model.ModelYCategories.begin(), model.ModelYCategories.end(),
                                    [&](const AbsCounterList& c) { return c.Value == y[i]; });
    // Each case's code is the position of its value in the category list.
    model.ModelYCodes[i] = static_cast<double>(found - model.ModelYCategories.begin());
  }
  // Row 0 holds the codes for a moment so that ModelCategories recounts by code. ModelYCategories
  // then lists codes 0..C-1 with their counts.
  y = model.ModelYCodes;
  model.ModelYCategories = ModelCategories(session, 0);
  // Row 0 gets back the original Y values, not the bands, because ModelYCopy was taken before any
  // reduction.
  y = model.ModelYCopy;
}

void WriteCodingTable(Session& session) {
  ModelState& model = session.Model;
  const int c_count = static_cast<int>(model.ModelYCategories.size());
  // Each code gets one row: the code, then the lowest and the highest original value. These start
  // at +max and -max, so the first case of a code sets both.
  model.YCodingTable.assign(static_cast<std::size_t>(c_count), {});
  for (int t = 0; t < c_count; ++t)
    model.YCodingTable[t] = {static_cast<double>(t), std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max()};
  for (int i = 0; i < model.ModelObsCount; ++i) {
    // The code is used directly as the row index, which works because codes run from 0 to C-1.
    auto& row = model.YCodingTable[static_cast<std::size_t>(model.ModelYCodes[i])];
    // The range uses ModelYCopy, so it is given in original Y units even when Y was reduced to
    // bands.
    row[1] = std::min(row[1], model.ModelYCopy[i]);
    row[2] = std::max(row[2], model.ModelYCopy[i]);
  }
  CodeTable table("set Y cat");
  for (int t = 0; t < c_count; ++t)
    table.Add(session, t, model.YCodingTable[t][1], model.YCodingTable[t][2], model.ModelYCategories[t].Count,
              model.ModelYLabels);
  WriteOutput(session, "Internal Y coding" + table.Html());
}

}  // namespace

void BuildStackedData(Session& session, int category_count) {
  ModelState& model = session.Model;
  const int k = model.ModelVarCount;
  const int c = category_count;
  // A first pass only counts the stacked rows, so that each row is allocated once. Comparison u
  // takes every case coded u or u+1, so a case with an inner code appears twice. For example,
  // codes {0,1,1,2} give 3 rows for comparison 0 and 3 for comparison 1, so m = 6.
  std::size_t m = 0;
  for (int u = 0; u + 1 < c; ++u)
    for (int i = 0; i < model.ModelObsCount; ++i) m += model.ModelYCodes[i] == u || model.ModelYCodes[i] == u + 1;
  // There are k + c rows: row 0 is the response, rows 1..k-1 the predictors, rows k..k+c-2 the
  // comparison indicators and row k+c-1 the weight. Zero-filled, so every indicator row except the
  // current comparison's stays 0.
  model.StackedData.assign(static_cast<std::size_t>(k + c), Txlist(m, 0.0));
  TVal& stacked = model.StackedData;
  std::size_t t = 0;
  for (int u = 0; u + 1 < c; ++u)
    for (int i = 0; i < model.ModelObsCount; ++i) {
      const double code = model.ModelYCodes[i];
      if (code != u && code != u + 1) continue;
      // The response is 1 when the case is in the higher category of the pair.
      stacked[0][t] = code == u ? 0.0 : 1.0;
      for (int j = 1; j < k; ++j) stacked[j][t] = model.ModelData[j][i];
      stacked[k + u][t] = 1.0;
      stacked[k + c - 1][t] = model.ModelWeights[i];
      ++t;
    }
  // Comparison 0 has no indicator of its own: its row is the constant.
  std::fill(stacked[k].begin(), stacked[k].end(), 1.0);
}

void EstimateCommand(Session& session) {
  ModelState& model = session.Model;
  WindowServices& window = session.Window;
  // The results are cleared first, so a caller that reads session.Results after an early return
  // sees nothing from an earlier run.
  ResetResults(session);
  // A model without cases (or with arrays that do not fit together) cannot be estimated.
  if (!ModelUsable(model)) {
    SetError(session, -1, "[ESTIMATE] faulty model!");
    return;
  }
  // The model keeps the weighting that was in force when it was built. A change since then only
  // produces a note; the estimation still uses the model's weights.
  const bool weighting_now = session.Weighting.WeightingOn;
  if (weighting_now && !model.ModelWeighted)
    WriteOutput(session, html::Note("Note: Weighting has been enabled since the model construction - however, it is "
                                    "not considered for model estimation. To update the configuration, <i>estimate "
                                    "/DREF</i> can be used."));
  if (!weighting_now && model.ModelWeighted)
    WriteOutput(session, html::Note("Note: Weighting has been disabled since the model was constructed, but weighting "
                                    "is still active for model estimation. To update the configuration, <i>estimate "
                                    "/DREF</i> can be used."));
  const bool ols = ReadEstimateOptions(session.Args).Ols;

  WriteOutput(session, "<br><h3>Model " + html::Text(model.ModelVarNames[0]) + "</h3>");
  // With fewer than two categories there is no comparison to estimate.
  if (model.ModelYCategories.size() <= 1) {
    StopEstimation(session, "Bad variance!", "Bad variance!");
    return;
  }
  if (!ols) window.SetStatus("init... ", WindowServices::Color::Yellow);
  // Both copies take the unreduced Y. ModelYCodes is overwritten with codes later, while
  // ModelYCopy keeps the original values for restoring row 0 and for the coding table.
  model.ModelYCodes = model.ModelData[0];
  model.ModelYCopy = model.ModelData[0];
  // Least squares uses Y as it is and skips all coding.
  if (ols) {
    EstimateKernel(session);
    return;
  }

  const double n = model.ModelObsCount;
  const double distinct = static_cast<double>(model.ModelYCategories.size());
  // Y counts as many-valued when it has more than 20 distinct values or more than 5% of n. For
  // example, n = 200 allows at most 10 categories before a reduction.
  if (distinct > 0.05 * n || distinct > 20) ReduceToNormalScores(session);
  CodeCategories(session);

  // Every category needs at least 5 cases and at least 5% of n. For example, with n = 300 a
  // category of 14 cases stops the run.
  for (const auto& category : model.ModelYCategories)
    if (category.Count < 0.05 * n || category.Count < 5) {
      const std::string sparse = "A category of the dependent variable is insufficiently populated!";
      StopEstimation(session, sparse, sparse);
      window.SetStatus("ready", WindowServices::Color::Lime);
      window.SetProgressPosition(WindowServices::Bar::Estimation, 0);
      window.ProcessEvents();
      // Row 0 was restored to the original Y, so recounting makes the model describe the raw
      // values again.
      model.ModelYCategories = ModelCategories(session, 0);
      return;
    }

  WriteCodingTable(session);
  const int c_count = static_cast<int>(model.ModelYCategories.size());
  const int replications = BootstrapReplications(session, n);
  WriteOutput(session, "Number of bootstrap replications is set to " + std::to_string(replications) + ".");
  // ReplicationCount holds one pass beyond the bootstrap replications that were reported.
  model.ReplicationCount = replications + 1;

  // The caller's skip request is saved because $bbc overrides it, and it is put back after the
  // kernel so that the override does not outlast this run.
  const bool skip_requested = session.SkipBootstrap;
  if (session.settings.BbcOn) session.SkipBootstrap = false;
  if (session.SkipBootstrap) model.ReplicationCount = 2;
  // C categories give C-1 cut points, one for each adjacent comparison.
  model.CutCount = c_count - 1;
  BuildStackedData(session, c_count);

  EstimateKernel(session);

  // The kernel may have rebuilt the model (/DREF); describe whatever model is in place now.
  if (ModelUsable(session.Model)) session.Model.ModelYCategories = ModelCategories(session, 0);
  session.SkipBootstrap = skip_requested;
}

void RunEstimate(Session& session, const std::vector<std::string>& words) {
  // std::exchange installs the words and keeps the caller's Args, which are restored once
  // EstimateCommand returns, early returns included.
  std::vector<std::string> kept = std::exchange(session.Args, words);
  EstimateCommand(session);
  session.Args = std::move(kept);
}
