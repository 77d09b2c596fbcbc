#include "model/model_categories.h"

#include <unordered_map>

#include "model/frequencies.h"
#include "session/session.h"

TTSF DistinctModelValues(const Session& session, int row) {
  const ModelState& model = session.Model;
  const Txlist& values = model.ModelData[row];
  Txlist cases(values.begin(), values.begin() + model.ModelObsCount);
  return DistinctValues(cases);
}

TTSF ModelFrequencies(const Session& session, const TTSF& list, int row) {
  const ModelState& model = session.Model;
  const Txlist& values = model.ModelData[row];
  // Sums run in case order, as a scan per value would add them.
  std::unordered_map<double, double> sums;
  for (int j = 0; j < model.ModelObsCount; ++j) sums[values[j]] += model.ModelWeights[j];
  TTSF result;
  result.reserve(list.size());
  for (const auto& entry : list) {
    const auto found = sums.find(entry.Value);
    result.push_back({entry.Value, found == sums.end() ? 0.0 : found->second});
  }
  return result;
}

TTSF ModelCategories(const Session& session, int row) {
  return ModelFrequencies(session, SortDistinct(DistinctModelValues(session, row)), row);
}
