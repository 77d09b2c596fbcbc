// The expression evaluator on arbitrary text over a small table with a missing value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "expr/evaluator.h"
#include "fuzz_session.h"
#include "session/number_text.h"
#include "workspace/registry.h"

namespace {

void FillTable(Session& session) {
  DataTable& table = session.Table;
  table.VarNames = {"x", "y", "grp"};
  table.Data = {{1.0, 2.5, -3.0, 0.0}, {10.0, kMissing, 0.001, 1e20}, {1.0, 2.0, 1.0, 2.0}};
  table.ObsCount = 4;
  RefreshVariableList(session);
}

// What the evaluator hands on is a number text (or the empty text for the empty expression).
void CheckValueText(const Session& session, const std::string& text, std::string_view expression) {
  if (text.empty() || ReadNumber(text, session.settings.DecimalSeparator)) return;
  std::fprintf(stderr, "tavex fuzz: \"%.*s\" gave the non-number \"%s\"\n", static_cast<int>(expression.size()),
               expression.data(), text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FuzzSession fuzz;
  Session& session = fuzz.session;
  FillTable(session);
  for (int obs : {0, 1, 3}) CheckValueText(session, EvaluateExpression(session, text, obs), text);
  CheckValueText(session, EvaluateConstant(session, text), text);
  (void)ReadValue(session, EvaluateDrawExpression(session, text, 0));
  CheckTableShape(session);
  return 0;
}
