/*
 * Runs the xlc command. It parses the output stub, the input variables and an optional /Q:
 * quantile. It keeps the rows where every input and the weight are present. It standardises each
 * input over those rows, then hands the matrix to DensityClasses while a progress bar runs.
 * Finally it writes the class number to the stub variable and a 0/1 dummy for each class heavy
 * enough.
 */
#include "prep/xlc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <string>

#include "model/moments.h"
#include "platform/event_pacer.h"
#include "platform/system_memory.h"
#include "prep/density_classes.h"
#include "prep/weight_list.h"
#include "session/number_text.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

void XlcCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 3) return SetError(session, 1, "[XLC] xlc output_variable_stub input_variable_list /Q:");
  double q = 0.5;
  std::vector<int> inputs;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& word = args[i];
    // The prefix is matched in any letter case, and the number is read with the session's decimal
    // separator.
    if (AsciiUpper(word.substr(0, 3)) == "/Q:") {
      const auto number = ReadNumber(TrimControl(std::string_view(word).substr(3)), session.settings.DecimalSeparator);
      // An unreadable or NaN value falls back to 0.5, and others are clamped: /Q:2 gives 1. Words
      // that are neither /Q: nor a known variable are ignored.
      q = number && !std::isnan(*number) ? std::clamp(*number, 0.0, 1.0) : 0.5;
    } else if (const int v = FindVariable(session, word); v >= 0) {
      inputs.push_back(v);
    }
  }
  if (inputs.empty()) return SetError(session, 2, "[XLC] invalid input_variable_list");

  const auto& data = session.Table.Data;
  const int obs = session.Table.ObsCount;
  const int weight_var = WeightVariableByName(session);
  std::vector<int> kept;
  Txlist weights;
  for (int i = 0; i < obs; ++i) {
    // Without weighting, every row weighs 1.
    const double weight = weight_var >= 0 ? data[weight_var][i] : 1.0;
    // A row is kept only when its weight and every input value are present.
    bool complete = !std::isnan(weight);
    for (const int v : inputs) complete = complete && !std::isnan(data[v][i]);
    if (!complete) continue;
    kept.push_back(i);
    weights.push_back(weight);
  }
  const std::size_t n = kept.size();
  if (n == 0) return SetError(session, 3, "[XLC] I could not find sufficient density!");
  DensityOptions options;
  // The estimate covers the class work and the standardised matrix of n by d doubles, and the
  // command refuses before allocating either.
  if (static_cast<double>(DensityClassesBytes(n, inputs.size(), options.threads) + n * inputs.size() * sizeof(double)) >
      PhysicalMemoryBytes())
    return SetError(session, 4, "[XLC] too many complete cases (" + std::to_string(n) + ") for the available memory!");

  // Standardise over the kept cases. An input without spread (or with too little weight for a
  // standard deviation) cannot tell cases apart and is left out of the distances.
  const std::size_t d = inputs.size();
  std::vector<double> z(n * d, 0.0);
  Txlist column(n);
  for (std::size_t j = 0; j < d; ++j) {
    for (std::size_t a = 0; a < n; ++a) column[a] = data[inputs[j]][kept[a]];
    const double mean = WeightedMean(column, weights);
    const double sd = WeightedSD(column, weights);
    // A column that is skipped keeps its zeros, so it adds nothing to any distance.
    if (!(sd > 0.0) || !std::isfinite(sd)) continue;
    for (std::size_t a = 0; a < n; ++a) z[a * d + j] = (column[a] - mean) / sd;
  }
  WindowServices& window = session.Window;
  constexpr auto kBar = WindowServices::Bar::Estimation;
  constexpr int kSteps = 1000;
  window.SetProgressRange(kBar, 0, kSteps);
  window.SetProgressPosition(kBar, 0);
  EventPacer events(window);
  int shown = 0;
  // The share is mapped to 0 .. 1000 steps and the bar is redrawn only when the step changes.
  // Events are pumped on every call.
  options.progress = [&](double share) {
    if (const int step = static_cast<int>(share * kSteps); step != shown) {
      shown = step;
      window.SetProgressPosition(kBar, step);
    }
    events.Tick();
  };
  std::vector<int> label;
  try {
    label = DensityClasses(z, d, q, options);
  } catch (const std::bad_alloc&) {
    window.SetProgressPosition(kBar, 0);
    return SetError(session, 4, "[XLC] too many complete cases (" + std::to_string(n) + ") for the available memory!");
  }
  window.SetProgressPosition(kBar, 0);

  int class_count = 0;
  // Labels run from 0 (unassigned) up to the largest class number, which sizes class_weight.
  for (const int k : label) class_count = std::max(class_count, k);
  std::vector<double> class_weight(static_cast<std::size_t>(class_count) + 1, 0.0);
  double total = 0.0;
  for (std::size_t a = 0; a < n; ++a) {
    // Unassigned rows add no weight to any class and none to the total.
    if (label[a] == 0) continue;
    class_weight[label[a]] += weights[a];
    total += weights[a];
  }

  const std::string& stub = args[1];
  try {
    const int stub_var = GetOrCreateVariable(session, stub, true);
    // Only the kept rows are reset to 0. Rows with a missing value keep whatever the stub held.
    for (const int i : kept) session.Table.Data[stub_var][i] = 0.0;
    for (int k = 1; k <= class_count; ++k) {
      // Example: a class weighing 9 of 200 (0.045) gets no dummy, and its rows keep stub 0. A
      // total of 0 makes the quotient NaN, and that skips every class.
      if (!(class_weight[k] / total >= 0.05)) continue;
      const int dummy = GetOrCreateVariable(session, stub + "." + std::to_string(k), true);
      auto& table = session.Table.Data;
      for (std::size_t a = 0; a < n; ++a) {
        const bool member = label[a] == k;
        table[dummy][kept[a]] = member ? 1.0 : 0.0;
        if (member) table[stub_var][kept[a]] = k;
      }
    }
  } catch (const std::exception&) {
    // A failure to create or fill any output variable is reported as an invalid output.
    return SetError(session, 3, "[XLC] invalid output_variable");
  }
}
