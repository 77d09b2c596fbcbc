/*
 * Evaluates the built-in functions of the expression language. Each row of kFunctions names a
 * function, says which argument pieces it reads as values, names or operators, and points to its
 * compute routine. FindFunction is the only way callers reach a row. FunctionPieces supplies the
 * pieces, evaluated at the current observation or as text. MEAN, QUANTILE and OBS scan a whole
 * column, so their results go through Kept into the caller's WholeVariableCache under a string
 * key. SHUFFLE rewrites the data table and is the one row flagged writes_table, which
 * MayWriteTable reports.
 */
#include "expr/functions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "expr/stored_coefficients.h"
#include "model/effect_size.h"
#include "model/moments.h"
#include "model/normal_tables.h"
#include "model/order_statistics.h"
#include "prep/weight_list.h"
#include "prep/weighting.h"
#include "session/data_table.h"
#include "session/random.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

int ObsCount(const Session& session) { return session.Table.ObsCount; }

// The variable a name piece denotes, or -1.
int NamedVariable(const Session& session, const FunctionPieces& pieces, int i) {
  const auto text = pieces.Text(i);
  return text ? FindVariable(session, *text) : -1;
}

// Any missing side gives a missing result before the operator is looked at. "=" is read as "==",
// and "<>" or "><" as "!=". An unknown operator also yields missing rather than 0, so IS(1 ~ 1) is
// missing, not false.
double Compare(double a, std::string_view op_text, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::nan("");
  std::string op(op_text);
  if (op == "=") op = "==";
  if (op == "<>" || op == "><") op = "!=";
  bool holds = false;
  if (op == "<")
    holds = a < b;
  else if (op == ">")
    holds = a > b;
  else if (op == "<=")
    holds = a <= b;
  else if (op == ">=")
    holds = a >= b;
  else if (op == "==")
    holds = a == b;
  else if (op == "!=")
    holds = a != b;
  else
    return std::nan("");
  return holds ? 1.0 : 0.0;
}

double Power(double x, double y) {
  if (y == 0.0) return 1.0;  // also for a missing x
  if (x == 0.0 && y > 0.0) return 0.0;
  // Whole exponents up to 2147483647 in magnitude use square-and-multiply in long double, so small
  // integer powers are exact. Power(2, -3) takes base 0.5 and exponent 3: result 0.5, base 0.25,
  // exponent 1, result 0.125.
  if (y == std::trunc(y) && std::fabs(y) <= 2147483647.0) {
    long double base = y < 0 ? 1.0L / x : static_cast<long double>(x);
    auto exponent = static_cast<std::uint32_t>(std::fabs(y));
    long double result = 1.0L;
    while (exponent != 0) {
      if (exponent & 1u) result *= base;
      base *= base;
      exponent >>= 1;
    }
    return static_cast<double>(result);
  }
  // Fractional exponents go through exp and log, so a negative x gives NaN here.
  return std::exp(y * std::log(x));
}

double Comparison(Session&, FunctionPieces& pieces, int, WholeVariableCache*) {
  if (pieces.Count() != 3) return std::nan("");
  const auto op = pieces.Text(1);
  const double a = pieces.Value(0);
  const double b = pieces.Value(2);
  return op ? Compare(a, *op, b) : std::nan("");
}

double Recode(Session&, FunctionPieces& pieces, int, WholeVariableCache*) {
  // All four pieces are needed; with fewer, RECODE is missing rather than falling back to x.
  if (pieces.Empty() || pieces.Count() < 4) return std::nan("");
  const double x = pieces.Value(0);
  const double v = pieces.Value(1);
  const double a = pieces.Value(2);
  const double b = pieces.Value(3);
  return x == v ? a : b;  // a missing x or v never equals
}

double IsMissing(Session&, FunctionPieces& pieces, int, WholeVariableCache*) {
  if (pieces.Empty()) return 1.0;
  return std::isnan(pieces.Value(0)) ? 1.0 : 0.0;
}

double ObservationNumber(Session&, FunctionPieces&, int obs, WholeVariableCache*) { return obs + 1.0; }

double Absolute(Session&, FunctionPieces& pieces, int, WholeVariableCache*) { return std::fabs(pieces.Value(0)); }

double RaisedToPower(Session&, FunctionPieces& pieces, int, WholeVariableCache*) {
  if (pieces.Count() < 2) return std::nan("");
  return Power(pieces.Value(0), pieces.Value(1));
}

double SignOf(Session&, FunctionPieces& pieces, int, WholeVariableCache*) { return Sign(pieces.Value(0)); }

double RandomDraw(Session& session, FunctionPieces&, int, WholeVariableCache*) { return RealDraw(session); }

// log(0) is -Inf, the log of a negative value NaN.
double Logarithm(Session&, FunctionPieces& pieces, int, WholeVariableCache*) { return std::log(pieces.Value(0)); }

double Exponential(Session&, FunctionPieces& pieces, int, WholeVariableCache*) {
  // EXP with no argument, or with ".", gives e itself.
  if (pieces.Empty()) return 2.718281828459045;
  return std::exp(pieces.Value(0));
}

double InverseNormal(Session& session, FunctionPieces& pieces, int, WholeVariableCache*) {
  return NormalQuantile(session, pieces.Value(0));
}

double Shuffle(Session& session, FunctionPieces& pieces, int obs, WholeVariableCache*) {
  if (pieces.Empty() || ObsCount(session) == 0) return std::nan("");
  const int v = NamedVariable(session, pieces, 0);
  if (v < 0 || obs < 0 || obs >= ObsCount(session)) return std::nan("");
  // A second observation index is drawn and the two cells of the named column are swapped in
  // place. The returned value can come from a row later in the table. Each call consumes one draw
  // from the session generator.
  const auto j = IntegerDraw(session, static_cast<std::uint32_t>(ObsCount(session)));
  Txlist& column = session.Table.Data[v];
  std::swap(column[obs], column[j]);
  return column[obs];
}

double StoredEstimate(Session& session, FunctionPieces& pieces, int, WholeVariableCache*) {
  const auto text = pieces.Text(0);
  if (!text) return std::nan("");
  const StoredCoefficient found = FindStoredCoefficient(session, *text);
  if (!found.found() || found.draws < 1) return std::nan("");
  // Returns the first stored value of the coefficient; draws below 1 means there is nothing at
  // index 0 to read.
  return session.Eds.EdsValues[found.entry][found.coefficient][0];
}

// The weighting variable's column, read in place; no weights (all 1) when weighting is off or
// the variable is gone.
const Txlist& WeightColumn(const Session& session) {
  // The empty static list stands for "no weights". Callers check for emptiness and count each
  // observation as 1.
  static const Txlist kNone;
  const int w = WeightVariableByName(session);
  return w < 0 ? kNone : session.Table.Data[w];
}

// A whole-variable result may be kept while neither its variable nor the weights are the target.
bool MayKeep(const Session& session, const WholeVariableCache* cache, int variable) {
  // A null or disabled cache, or a variable that is itself the target, is never kept. Without
  // weighting, only the variable matters. With weighting, neither the weight column nor the
  // weighting setting's variable may be the target.
  if (cache == nullptr || !cache->enabled || variable == cache->target) return false;
  const int w = WeightVariableByName(session);
  if (w < 0) return true;
  return w != cache->target && session.Weighting.WeightVar != cache->target;
}

// Looks the key up first and computes only on a miss, so a kept result is computed once per cache.
// With may_keep false the cache is not touched at all, which is why it may then be null.
template <typename Compute>
double Kept(WholeVariableCache* cache, bool may_keep, const std::string& key, Compute compute) {
  if (!may_keep) return compute();
  if (const auto found = cache->results.find(key); found != cache->results.end()) return found->second;
  const double value = compute();
  cache->results.emplace(key, value);
  return value;
}

double Mean(Session& session, FunctionPieces& pieces, int, WholeVariableCache* cache) {
  if (pieces.Empty()) return std::nan("");
  const int v = NamedVariable(session, pieces, 0);
  if (v < 0 || ObsCount(session) < 1) return std::nan("");
  return Kept(cache, MayKeep(session, cache, v), "MEAN " + std::to_string(v),
              [&] { return WeightedMean(session.Table.Data[v], WeightColumn(session)); });
}

double QuantileOf(Session& session, FunctionPieces& pieces, int, WholeVariableCache* cache) {
  if (pieces.Empty() || pieces.Count() < 2) return std::nan("");
  double p = pieces.Value(1);
  if (std::isnan(p)) return std::nan("");
  // p is clamped before it goes into the key, so QUANTILE(x, 1.5) and QUANTILE(x, 1) share one
  // kept result. The exact bit pattern of p makes 0.1 and 0.1000000001 different keys.
  p = std::clamp(p, 0.0, 1.0);
  const int v = NamedVariable(session, pieces, 0);
  if (v < 0 || ObsCount(session) < 1) return std::nan("");
  return Kept(cache, MayKeep(session, cache, v),
              "QUANTILE " + std::to_string(v) + " " + std::to_string(std::bit_cast<std::uint64_t>(p)),
              [&] { return WeightedQuantile(session.Table.Data[v], WeightColumn(session), p); });
}

// Whether a two-piece OBS reads nothing the target can change: its pieces are known as text,
// have no groups (a group could join its value to a name) and do not contain the target's name.
bool CountMayKeep(const Session& session, const FunctionPieces& pieces, const WholeVariableCache* cache) {
  // Passing -1 as the variable checks only the cache and the weights. It returns false whenever
  // the target is -1, which keeps the VarNames index below in range.
  if (!MayKeep(session, cache, -1)) return false;
  const std::string target = AsciiLower(session.Table.VarNames[cache->target]);
  for (int i = 0; i < 2; ++i) {
    const auto text = pieces.Text(i);
    if (!text || text->find_first_of("()") != std::string_view::npos) return false;
    // A piece that contains the target's name, even as part of a longer name, is not kept.
    if (!target.empty() && AsciiLower(*text).find(target) != std::string::npos) return false;
  }
  return true;
}

double CountEqual(Session& session, FunctionPieces& pieces, WholeVariableCache* cache) {
  const bool may_keep = CountMayKeep(session, pieces, cache);
  // The key is only built when CountMayKeep has confirmed that both pieces are known as text.
  const std::string key = may_keep ? "OBS " + std::string(*pieces.Text(0)) + ";" + std::string(*pieces.Text(1)) : "";
  return Kept(cache, may_keep, key, [&] {
    const Txlist& weights = WeightColumn(session);
    double count = 0.0;
    for (int o = 0; o < ObsCount(session); ++o) {
      // Both pieces are evaluated at every observation, not at the current one, so the count is a
      // weighted number of rows where they are equal.
      const double a = pieces.ValueAt(0, o);
      const double b = pieces.ValueAt(1, o);
      if (std::isnan(a) || std::isnan(b) || a != b) continue;
      count += weights.empty() ? 1.0 : weights[o];  // a missing weight makes the sum missing
    }
    return count;
  });
}

// OBS with no argument is the table's observation count. With two or more pieces it counts equal
// rows. With one, it is ValidCount of the named variable.
double Count(Session& session, FunctionPieces& pieces, int, WholeVariableCache* cache) {
  if (pieces.Empty()) return ObsCount(session);
  if (pieces.Count() >= 2) return CountEqual(session, pieces, cache);
  const int v = NamedVariable(session, pieces, 0);
  if (v < 0) return std::nan("");
  return Kept(cache, MayKeep(session, cache, v), "OBS " + std::to_string(v), [&] { return ValidCount(session, v); });
}

double Unknown(Session&, FunctionPieces&, int, WholeVariableCache*) { return std::nan(""); }

constexpr PieceUse V = PieceUse::Value;
constexpr PieceUse N = PieceUse::Name;
constexpr PieceUse O = PieceUse::Operator;

constexpr ExpressionFunction kFunctions[] = {
    {.name = "IS", .pieces = {V, O, V}, .compute = Comparison},
    {.name = "MEAN", .pieces = {N}, .compute = Mean},
    {.name = "QUANTILE", .pieces = {N, V}, .compute = QuantileOf},
    {.name = "RECODE", .pieces = {V, V, V, V}, .compute = Recode},
    {.name = "MISSING", .pieces = {V}, .compute = IsMissing},
    {.name = "I", .pieces = {}, .compute = ObservationNumber},
    {.name = "SHUFFLE", .pieces = {N}, .writes_table = true, .compute = Shuffle},
    {.name = "ABS", .pieces = {V}, .compute = Absolute},
    {.name = "POW", .pieces = {V, V}, .compute = RaisedToPower},
    {.name = "SGN", .pieces = {V}, .compute = SignOf},
    {.name = "RANDOM", .pieces = {}, .compute = RandomDraw},
    {.name = "EST", .pieces = {N}, .compute = StoredEstimate},
    {.name = "LN", .pieces = {V}, .compute = Logarithm},
    {.name = "EXP", .pieces = {V}, .compute = Exponential},
    {.name = "IDFN", .pieces = {V}, .compute = InverseNormal},
    {.name = "OBS", .pieces = {N}, .pieces_of_several = PieceUses{V, V}, .compute = Count},
};

constexpr ExpressionFunction kUnknown{.name = "", .pieces = {}, .compute = Unknown};

}  // namespace

// A linear scan over the upper-cased name. The kUnknown row has no pieces to read and computes
// missing.
const ExpressionFunction& FindFunction(std::string_view name) {
  const std::string upper = AsciiUpper(name);
  for (const auto& function : kFunctions)
    if (function.name == upper) return function;
  return kUnknown;
}

// A plain substring test on the upper-cased text. A variable name containing "SHUFFLE" also
// counts, so the answer can be true for an expression that never calls it.
bool MayWriteTable(std::string_view text) {
  const std::string upper = AsciiUpper(text);
  for (const auto& function : kFunctions)
    if (function.writes_table && upper.find(function.name) != std::string::npos) return true;
  return false;
}
