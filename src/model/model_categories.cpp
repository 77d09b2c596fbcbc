#include "model/model_categories.h"

#include <algorithm>
#include <unordered_map>

#include "model/frequencies.h"
#include "session/session.h"

TTSF DistinctModelValues(const Session& session, int row) {
  const ModelState& model = session.Model;
  const Txlist& values = model.ModelData[row];
  Txlist cases(values.begin(), values.begin() + model.ModelObsCount);
  return DistinctValues(cases);
}

namespace {

constexpr std::size_t kFewCategories = 16;

}  // namespace

TTSF ModelFrequencies(const Session& session, const TTSF& list, int row) {
  const ModelState& model = session.Model;
  const Txlist& values = model.ModelData[row];
  // Sums run in case order, as a scan per value would add them.
  TTSF result;
  result.reserve(list.size());
  if (list.size() <= kFewCategories) {
    // A few categories: each case's value found in the list itself, faster than hashing it. The
    // list may repeat a value (see SortDistinct); every copy gets the sum of the first.
    const auto first_equal = [&](double value) {
      return static_cast<std::size_t>(
          std::find_if(list.begin(), list.end(),
                       [value](const AbsCounterList& entry) { return entry.Value == value; }) -
          list.begin());
    };
    Txlist sums(list.size() + 1, 0.0);  // the last for values not in the list
    for (int j = 0; j < model.ModelObsCount; ++j) sums[first_equal(values[j])] += model.ModelWeights[j];
    sums.back() = 0.0;
    for (const auto& entry : list) result.push_back({entry.Value, sums[first_equal(entry.Value)]});
    return result;
  }
  std::unordered_map<double, double> sums;
  for (int j = 0; j < model.ModelObsCount; ++j) sums[values[j]] += model.ModelWeights[j];
  for (const auto& entry : list) {
    const auto found = sums.find(entry.Value);
    result.push_back({entry.Value, found == sums.end() ? 0.0 : found->second});
  }
  return result;
}

TTSF ModelCategories(const Session& session, int row) {
  return ModelFrequencies(session, SortDistinct(DistinctModelValues(session, row)), row);
}
