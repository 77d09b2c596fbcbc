/*
 * Keeps the weighting state and derives counts from it. WeightbyCommand sets the variable's name
 * and index. RefreshWeighting re-finds that name before each statement and switches weighting off
 * once the name is gone. The counting helpers read the cached index through WeightColumn.
 * CurrentWeights looks the variable up by name instead. WeightingEfficiency and WnormCommand read
 * a column directly, whatever the state is.
 */
#include "prep/weighting.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "prep/weight_list.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

namespace {

bool ValidIndex(const Session& session, int variable) { return variable >= 0 && variable < session.Table.VarCount(); }

// The weight column by index while weighting is on; nullptr means every weight is 1.
const Txlist* WeightColumn(const Session& session) {
  const WeightingState& state = session.Weighting;
  // A stale or unset index gives no weight column, which counts each present value as 1.
  if (!state.WeightingOn || !ValidIndex(session, state.WeightVar)) return nullptr;
  return &session.Table.Data[state.WeightVar];
}

double WeightSum(const Session& session, const Txlist& values) {
  const Txlist* weights = WeightColumn(session);
  double sum = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // An observation counts only when its value is present. With weights it also needs a present
    // weight, and a weight list shorter than the values counts nothing beyond its end.
    if (std::isnan(values[i])) continue;
    if (!weights) {
      sum += 1.0;
    } else if (i < weights->size() && !std::isnan((*weights)[i])) {
      sum += (*weights)[i];
    }
  }
  return sum;
}

int CountPresent(const Txlist& values) {
  int count = 0;
  for (double value : values)
    if (!std::isnan(value)) ++count;
  return count;
}

void ShowWeightingOn(Session& session, double efficiency) {
  const char separator = session.settings.DecimalSeparator;
  const bool low = efficiency < 0.9;
  WindowServices::WeightingIndicator indicator;
  indicator.on = true;
  // The efficiency is shown rounded to two decimals: 0.8765 becomes 88 / 100 = 0.88.
  indicator.detail = "WE=" + FormatNumber(std::nearbyint(efficiency * 100) / 100, separator) + " (by " +
                     session.Weighting.WeightVarName + ")";
  indicator.detail_color = low ? WindowServices::Color::Red : WindowServices::Color::Lime;
  session.Window.SetWeightingIndicator(indicator);
}

}  // namespace

void SwitchWeightingOff(Session& session) {
  session.Weighting = WeightingState{};
  session.Window.SetWeightingIndicator({});
}

void RefreshWeighting(Session& session) {
  // An index of -1 clears the whole state, the name included. Any other index replaces the cached
  // one, which may have shifted after variables were dropped.
  const int index = FindVariable(session, session.Weighting.WeightVarName);
  if (index == -1) {
    SwitchWeightingOff(session);
    return;
  }
  session.Weighting.WeightVar = index;
}

Txlist CurrentWeights(const Session& session) {
  const int index = WeightVariableByName(session);
  // The result is a full copy of the column, taken only while weighting is on.
  return index == -1 ? Txlist{} : session.Table.Data[index];
}

double ValidCount(const Session& session, int variable) {
  if (!ValidIndex(session, variable)) return kMissing;
  return WeightSum(session, session.Table.Data[variable]);
}

int WeightedCount(const Session& session, int variable) {
  if (!ValidIndex(session, variable)) return 0;
  // A variable with no present values sums to 0 and gives 0. A sum beyond the int range is clamped
  // to INT_MAX or INT_MIN rather than converted.
  const double sum = std::nearbyint(ValidCount(session, variable));
  if (std::isnan(sum)) return 0;
  if (sum >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (sum <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(sum);
}

double WeightingEfficiency(const Session& session, int w) {
  if (!ValidIndex(session, w)) return kMissing;
  const Txlist& weights = session.Table.Data[w];
  double count = 0.0, squares = 0.0, largest = 0.0;
  for (double value : weights)
    if (!std::isnan(value)) {
      count += 1.0;
      squares += value * value;
      largest = std::max(largest, std::fabs(value));
    }
  // Example: weights 0.5 and 1.5 give count 2 and squares 0.25 + 2.25 = 2.5, so the result is 0.8.
  if (std::isfinite(squares) && squares > 0) return count / squares;
  // All-zero weights, or no present value at all, leave squares at 0 and give kMissing. An
  // infinite weight makes squares infinite, and the result is then 0.
  if (largest == 0 || std::isinf(largest)) return squares > 0 ? count / squares : kMissing;
  // The squares overflowed (weights beyond 1e154) or vanished (below 1e-162): the same quotient
  // over the weights divided by the largest, whose squares lie between 1 and the count.
  double scaled = 0.0;
  for (double value : weights)
    if (!std::isnan(value)) scaled += (value / largest) * (value / largest);
  // Dividing by largest twice undoes the scaling: count / (scaled * largest^2) equals count /
  // squares.
  return count / scaled / largest / largest;
}

void WeightbyCommand(Session& session) {
  WeightingState& state = session.Weighting;
  // Weighting is marked off before the lookups, so each early return leaves it off.
  state.WeightingOn = false;
  state.WeightVar = -1;
  if (session.Args.size() < 2) {
    SwitchWeightingOff(session);
    return;
  }
  // The name is stored before the lookup, but SwitchWeightingOff discards it when the lookup
  // fails.
  state.WeightVarName = session.Args[1];
  state.WeightVar = FindVariable(session, state.WeightVarName);
  if (state.WeightVar == -1) {
    SwitchWeightingOff(session);
    return;
  }
  const double efficiency = WeightingEfficiency(session, state.WeightVar);
  std::string text = "Weighting efficiency WE = " + html::Number(session, efficiency);
  if (efficiency < 0.9) text += " (LOW!!)";
  WriteOutput(session, text);
  // The indicator is drawn before WeightingOn is set; ShowWeightingOn reads only the name and the
  // efficiency.
  ShowWeightingOn(session, efficiency);
  state.WeightingOn = true;
}

void WnormCommand(Session& session) {
  // The counts and the mean here ignore the weighting state, and nothing here changes it.
  if (session.Args.size() < 2) {
    SetError(session, 1, "[WNORM] wnorm variable_input {variable_output}");
    return;
  }
  const std::string& input_name = session.Args[1];
  const int input = FindVariable(session, input_name);
  if (input == -1) {
    SetError(session, 2, "[WNORM] weighting variable does not exist!");
    return;
  }
  // Present values are counted before the output variable is created, from the input column as it
  // stands then.
  const int present = CountPresent(session.Table.Data[input]);
  if (present == 0) {
    SetError(session, 4, "[WNORM] invalid weights!");
    return;
  }
  const std::string output_name = session.Args.size() > 2 ? session.Args[2] : input_name + ".wnorm";
  const int output = GetOrCreateVariable(session, output_name, false);
  if (!ValidIndex(session, output)) {
    SetError(session, 3, "[WNORM] invalid output variable assignment!");
    return;
  }
  // Creating the output may have moved the columns: index them only from here on.
  const Txlist& values = session.Table.Data[input];
  double sum = 0.0;
  for (double value : values)
    if (!std::isnan(value)) sum += value;
  // The mean is taken over present values only: 2, NaN, 4 give 6 / 2 = 3.
  const double mean = sum / present;
  if (mean == 0) {
    SetError(session, 5, "[WNORM] weights cannot be normalized!");
    return;
  }
  // Element by element, so input and output may be the same column.
  Txlist& target = session.Table.Data[output];
  // A missing input stays missing in the output, since NaN / mean is NaN.
  for (std::size_t i = 0; i < target.size() && i < values.size(); ++i) target[i] = values[i] / mean;
}
