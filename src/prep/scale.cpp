/*
 * Builds a composite scale from several item variables. OrdinalCorrelationMatrix estimates a quiet
 * two-variable FCOMA model for each ordered pair inside an InnerRunScope. It turns each R²P and
 * the sign of the first estimate into a signed correlation, then symmetrises the matrix.
 * ScaleCommand standardises each item with the current weights and adds it to the output, weighted
 * by its mean absolute correlation with the other items.
 */
#include "prep/scale.h"

#include <algorithm>
#include <cmath>

#include "model/effect_size.h"
#include "model/estimate_driver.h"
#include "model/estimation_interrupt.h"
#include "model/inner_run_scope.h"
#include "model/model_command.h"
#include "model/moments.h"
#include "prep/weight_list.h"
#include "prep/weighting.h"
#include "session/session.h"
#include "workspace/registry.h"

TVal OrdinalCorrelationMatrix(Session& session, const std::vector<std::string>& names) {
  std::vector<std::string> found;
  for (const auto& name : names)
    if (FindVariable(session, name) >= 0) found.push_back(name);
  const std::size_t k = found.size();
  if (k < 2) return {};

  TVal r(k, Txlist(k, 0.0));
  {
    InnerRunScope scope(session, InnerEstimates::Quick);
    // Each of the k(k-1) ordered pairs runs one model and one estimate. A stop request ends the
    // loops early and leaves the later entries at zero.
    for (std::size_t a = 0; a < k && !session.StopRequested; ++a) {
      for (std::size_t b = 0; b < k && !session.StopRequested; ++b) {
        if (a == b) continue;
        const std::vector<std::string> words = {"FCOMA", found[a], found[b]};
        RunModel(session, words);
        RunEstimate(session, words);
        const EstimationResults& results = session.Results;
        const double first = results.LastEstimates.empty() ? kMissing : results.LastEstimates.front();
        const double value = std::sqrt(results.LastR2P) * Sign(first);
        r[a][b] = std::isnan(value) ? 0.0 : value;
      }
    }
  }
  // Each pair of cells becomes its mean; for example, 0.6 and 0.4 become 0.5 in both cells.
  for (std::size_t a = 0; a < k; ++a)
    for (std::size_t b = a + 1; b < k; ++b) r[a][b] = r[b][a] = (r[a][b] + r[b][a]) / 2.0;
  return r;
}

void ScaleCommand(Session& session) {
  const std::vector<std::string> args = session.Args;
  if (args.size() < 4) return SetError(session, 1, "[SCALE] scale variable_output variable_input_list");
  // Created before the items are looked up: an item of the output's name reads as all missing.
  const int out = GetOrCreateVariable(session, args[1], true);

  std::vector<std::string> names;
  std::vector<Txlist> items;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const int v = FindVariable(session, args[i]);
    if (v < 0) continue;
    names.push_back(args[i]);
    items.push_back(CopyList(session.Table.Data[v]));
  }
  // With fewer than two items found, the command ends without an error and leaves the output
  // column as it was.
  if (names.size() < 2) return;

  TVal r = OrdinalCorrelationMatrix(session, names);
  if (session.StopRequested) return WriteEstimationInterrupted(session);  // the output stays missing
  // A size that differs means the matrix found a different set of variables than the items
  // gathered here.
  if (r.size() != names.size()) return SetError(session, 2, "[SCALE] Something went wrong!");

  const Txlist weights = CurrentWeights(session);
  Txlist& output = session.Table.Data[out];
  std::fill(output.begin(), output.end(), 0.0);
  const double others = static_cast<double>(names.size() - 1);
  for (std::size_t j = 0; j < items.size(); ++j) {
    double item_weight = 0.0;
    for (const double correlation : r[j]) item_weight += std::fabs(correlation);
    // The zero diagonal adds nothing, so this is the mean over the other items; for example, |r|
    // values of 0.5 and 0.3 give a weight of 0.4.
    item_weight /= others;
    const double mean = WeightedMean(items[j], weights);
    const double sd = WeightedSD(items[j], weights);
    // Missing item values make the output missing for that row, since NaN carries through the sum.
    for (std::size_t i = 0; i < output.size(); ++i) output[i] += (items[j][i] - mean) / sd * item_weight;
  }
}
