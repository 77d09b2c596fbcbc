/*
 * Writes the mean-deviated version of one variable. The mean is weighted only when weighting is on
 * and a weight variable is set. It is then subtracted from every value and stored in a named or
 * default output column.
 */
#include "prep/mndev.h"

#include <cmath>
#include <exception>

#include "model/moments.h"
#include "session/session.h"
#include "workspace/registry.h"

void MndevCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 2) return SetError(session, 1, "[MNDEV] mndev variable_input {variable_output}");
  const int x = FindVariable(session, args[1]);
  if (x < 0) return SetError(session, 2, "[MNDEV] input variable does not exist!");

  const std::string out_name = args.size() >= 3 ? args[2] : args[1] + ".mndev";
  int out = -1;
  try {
    // Failing to create the output variable arrives as an exception and is turned into error 3.
    out = GetOrCreateVariable(session, out_name, false);
  } catch (const std::exception&) {
    return SetError(session, 3, "[MNDEV] invalid output variable assignment!");
  }

  // mndev reaches the weights through the index, as the model does.
  const WeightingState& weighting = session.Weighting;
  const bool weighted = weighting.WeightingOn && weighting.WeightVar >= 0;
  auto& data = session.Table.Data;
  const double mean = WeightedMean(data[x], weighted ? data[weighting.WeightVar] : Txlist{});

  const Txlist& input = data[x];
  Txlist& output = data[out];
  // A missing input stays missing in the output, since NaN minus the mean is NaN.
  for (std::size_t i = 0; i < output.size(); ++i) output[i] = input[i] - mean;
}
