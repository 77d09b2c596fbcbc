#include "expr/compute.h"

#include <vector>

#include "expr/compiled_expression.h"
#include "expr/evaluator.h"
#include "expr/functions.h"
#include "prep/table_shape.h"
#include "session/data_table.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

void ComputeCommand(Session& session) {
  const std::vector<std::string>& args = session.Args;
  if (args.size() < 2) return;
  // "compute y = 2" is how people write it; the "=" is not part of the expression.
  const std::size_t first = args.size() > 2 && args[2] == "=" ? 3 : 2;
  const std::string text = ZeroBeforeOpeningMinus(
      JoinWords(std::vector<std::string>(args.begin() + static_cast<long>(first), args.end()), ""));
  const std::string target_name = args[1];
  const int target = GetOrCreateVariable(session, target_name, false);
  // New values: the labels of what the variable held before no longer describe them.
  session.Table.SetLabels(target, {});

  WholeVariableCache cache;
  cache.target = target;
  // Whole-variable results are kept only while no call can write to the table.
  cache.enabled = !MayWriteTable(text);

  // Parsed once where that gives the same results; otherwise the text is evaluated afresh.
  const auto compiled = CompiledExpression::Compile(session, text);
  for (int obs = 0; obs < session.Table.ObsCount; ++obs) {
    session.Table.Data[target][obs] = compiled != nullptr
                                          ? compiled->Evaluate(session, obs, &cache)
                                          : ReadValue(session, EvaluateExpression(session, text, obs, &cache));
  }
  if (AsciiLower(target_name) == "#void") DropVariables(session, {target_name});
}
