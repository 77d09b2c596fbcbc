/*
 * Tests whether a residual term has mean zero. The term is evaluated for every case, and cases
 * with a missing value or weight are dropped. The weighted mean is then bootstrapped for its
 * standard error and sign proportions, and a chi-square on the ratio of mean square to spread
 * gives p. RmtCommand joins the words into the term and prints the six results.
 */
#include "analysis/residual_term_test.h"

#include <algorithm>
#include <cmath>

#include "expr/compiled_expression.h"
#include "expr/evaluator.h"
#include "expr/functions.h"
#include "model/effect_size.h"
#include "model/moments.h"
#include "model/normal_tables.h"
#include "model/replication_count.h"
#include "platform/event_pacer.h"
#include "prep/weight_list.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/random.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

constexpr auto kBar = WindowServices::Bar::Estimation;

// Blanks have no meaning in an expression (a joined term has none, a direct caller may).
std::string PrepareExpression(const std::string& term) {
  std::string text = ZeroBeforeOpeningMinus(term);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

// Normal approximations to P(X > x) for a chi-square with df degrees of freedom. For df = 1 it
// uses the square of a standard normal. From 100 on it uses Fisher's root-2X form, and in between
// a normal with mean df and variance 2df.
double ChiSquareUpperTail(int df, double x, bool exact_cdf) {
  if (df == 1) return 2.0 * (1.0 - NormalCdf(std::sqrt(x), exact_cdf));
  if (df >= 100) return 1.0 - NormalCdf(std::sqrt(2.0 * x) - std::sqrt(2.0 * df - 1.0), exact_cdf);
  return 1.0 - NormalCdf((x - df) / std::sqrt(2.0 * df), exact_cdf);
}

TRMT ResidualTermTest(Session& session, const std::string& term) {
  TRMT result;
  const int weight_column = WeightVariableByName(session);
  // An empty term returns the result as constructed, before any case is read.
  if (term.empty()) return result;

  const std::string expression = PrepareExpression(term);
  // Nothing is written to the table while the term is evaluated (unless a call may), so results
  // over whole variables may be kept; parsed once where that gives the evaluator's results.
  WholeVariableCache cache;
  cache.enabled = !MayWriteTable(expression);
  // When the compile gives null, the text is evaluated anew at each case, with the same cache.
  const auto compiled = CompiledExpression::Compile(session, expression);
  Txlist x_used, w_used;
  double w = 1.0;
  for (int obs = 0; obs < session.Table.ObsCount; ++obs) {
    const double x = compiled != nullptr ? compiled->Evaluate(session, obs, &cache)
                                         : ReadValue(session, EvaluateExpression(session, expression, obs, &cache));
    // Without a weight variable, every case weighs 1.
    if (weight_column >= 0) w = session.Table.Data[weight_column][obs];
    if (std::isnan(x) || std::isnan(w)) continue;
    x_used.push_back(x);
    w_used.push_back(w);
    result.N += w;
  }
  // The negated test also rejects a NaN total. At least two units of weight are needed before a
  // spread and a bootstrap are computed.
  if (!(result.N >= 2.0)) return result;
  const std::size_t k = x_used.size();

  const double m = WeightedMean(x_used, w_used);
  const int replications = BootstrapReplications(session, static_cast<double>(k));

  WindowServices& window = session.Window;
  window.SetProgressRange(kBar, 0, replications);
  window.SetProgressPosition(kBar, 0);
  window.SetProgressStep(kBar, 1);
  window.SetStatus("RMT bootstrapping (" + std::to_string(replications) + ")... ", WindowServices::Color::Yellow);

  // Value and weight travel together into the resample.
  double ss = 0.0, up = 0.0, down = 0.0;
  Txlist x_sample(k), w_sample(k);
  EventPacer events(window);
  for (int r = 0; r < replications; ++r) {
    for (std::size_t i = 0; i < k; ++i) {
      // Each of the k draws with replacement indexes into the kept cases, so a resample has as
      // many cases as the data.
      const std::uint32_t j = IntegerDraw(session, static_cast<std::uint32_t>(k));
      x_sample[i] = x_used[j];
      w_sample[i] = w_used[j];
    }
    const double m_star = WeightedMean(x_sample, w_sample);
    ss += (m - m_star) * (m - m_star);
    // A resampled mean of exactly zero counts toward both sides.
    if (m_star >= 0.0) up += 1.0;
    if (m_star <= 0.0) down += 1.0;
    window.StepProgress(kBar);
    events.Tick();
  }
  const double se_boot = std::sqrt(ss / (replications - 1));

  const double s = WeightedSD(x_used, w_used);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = 0; i < k; ++i) {
    const double z = (x_used[i] - m) / s;
    // Since z + m/s equals x/s, s1 is the weighted mean square of x and s2 the weighted mean
    // square deviation from m, both over s². For unweighted x = {1, 3} with m = 2, s1:s2 is 5:1.
    s1 += w_used[i] * (z + m / s) * (z + m / s);
    s2 += w_used[i] * z * z;
  }
  s1 /= result.N;
  s2 /= result.N;

  // That example gives Rho = √(1 − 1/5) ≈ 0.894 and Chi2 = 1 · 5 = 5.
  result.Rho = Sign(m) * std::sqrt(1.0 - s2 / s1);
  result.Chi2 = (result.N - 1.0) * (s1 / s2);  // exactly N - 1 when S1 equals S2
  result.PChi2 =
      ChiSquareUpperTail(static_cast<int>(std::nearbyint(result.N - 1.0)), result.Chi2, session.settings.CdfPrecise);
  result.Power = NormalCdf(session, std::fabs(m) / se_boot - 1.96);
  // This is the share of resampled means on the less frequent side of zero.
  result.PAlpha = std::min(up, down) / replications;
  result.Ok = true;
  window.SetStatus("ready", WindowServices::Color::Lime);
  window.SetProgressPosition(kBar, 0);
  return result;
}

void RmtCommand(Session& session) {
  if (session.Args.size() < 2) {
    SetError(session, 1, "[RMT] rmt residual_term");
    return;
  }
  const std::string term = JoinWords({session.Args.begin() + 1, session.Args.end()}, "");
  const TRMT result = ResidualTermTest(session, term);
  if (!result.Ok) {
    SetError(session, 2, "[RMT] something went wrong!");
    return;
  }
  using html::Cell;
  const html::Table table = html::Table()
                                .Row({"Rho = ", Cell::Number(session, result.Rho)})
                                .Row({"Chi² = ", Cell::Number(session, result.Chi2)})
                                .Row({"n = ", Cell::Number(session, result.N)})
                                .Row({"p (Chi²) = ", Cell::Number(session, result.PChi2)})
                                .Row({"p (alpha) = ", Cell::Number(session, result.PAlpha)})
                                .Row({"Power = ", Cell::Number(session, result.Power)});
  WriteOutput(session, "<br>[RMT] residual term: " + html::Text(term) + "<br>" + table.Html() + "<br>");
}
