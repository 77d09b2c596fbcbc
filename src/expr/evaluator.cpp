/*
 * Evaluates expression text by rewriting it. Each innermost "$name(...)" call is replaced by its
 * value's text, then each innermost group by its value's text. The rest is split at + and -, or
 * else at * and /, and each operand is evaluated again as text. Leaves are numbers, variables at
 * an observation, statistics at a replication while statistics are in use, or stored coefficients
 * at a draw. Each public function builds a TextEvaluator for one evaluation, and TextPieces lets a
 * function read its argument pieces as text or as values on demand.
 */
#include "expr/evaluator.h"

#include <cmath>
#include <vector>

#include "expr/expression_rules.h"
#include "expr/functions.h"
#include "expr/stored_coefficients.h"
#include "expr/value_text.h"
#include "session/number_text.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

// Nesting beyond this gives a missing value instead of exhausting the stack. Calls and groups
// are rewritten innermost first and never nest the recursion; only chains of signs (---x) do.
constexpr int kMaxDepth = 200;

class TextEvaluator {
 public:
  // Observations runs calls and reads variables or statistics. Draws skips call replacement and
  // reads stored coefficients, with obs standing for the draw.
  enum class Mode { Observations, Draws };

  TextEvaluator(Session& session, Mode mode, WholeVariableCache* cache)
      : session_(session), mode_(mode), cache_(cache), separator_(session.settings.DecimalSeparator) {}

  // Values leave as text, so each operand and group value is rounded the way ExpressionNumberText
  // writes it.
  std::string Evaluate(std::string_view text, int obs) {
    return ExpressionNumberText(EvaluateValue(text, obs), separator_);
  }

  double EvaluateNumber(std::string_view text, int obs) { return ReadValue(session_, Evaluate(text, obs)); }

  std::string Call(std::string_view name, std::string_view arguments, int obs);

 private:
  double EvaluateValue(std::string_view text, int obs);
  std::string ReplaceCalls(const std::string& text, int obs);
  std::string ReplaceGroups(const std::string& text, int obs);
  double Split(std::string_view text, int obs);
  double Leaf(std::string_view text, int obs) const;

  Session& session_;
  Mode mode_;
  WholeVariableCache* cache_;
  char separator_;
  int depth_ = 0;
};

// The pieces of a call's argument text, evaluated on demand.
class TextPieces final : public FunctionPieces {
 public:
  TextPieces(TextEvaluator& evaluator, const ExpressionFunction& function, std::string_view arguments, int obs)
      : FunctionPieces(function, obs), evaluator_(evaluator) {
    // "." counts as no arguments, and the empty text still yields one empty piece; "a;;b" gives
    // three pieces, the middle one empty.
    empty_ = arguments.empty() || arguments == ".";
    if (empty_) arguments = {};
    std::size_t start = 0;
    while (true) {
      const std::size_t pos = arguments.find(';', start);
      // Pieces are views into arguments, which must outlive this object; Call keeps both within
      // its own scope.
      pieces_.push_back(arguments.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
      if (pos == std::string_view::npos) break;
      start = pos + 1;
    }
  }

  bool Empty() const override { return empty_; }
  int Count() const override { return static_cast<int>(pieces_.size()); }
  std::optional<std::string_view> Text(int i) const override {
    if (i >= Count()) return std::nullopt;
    return pieces_[i];
  }

 private:
  // A piece is evaluated only when the function asks for it, at the obs the function passes.
  double Evaluate(int i, int obs) override { return evaluator_.EvaluateNumber(pieces_[i], obs); }

  TextEvaluator& evaluator_;
  bool empty_ = false;
  std::vector<std::string_view> pieces_;
};

std::string TextEvaluator::Call(std::string_view name, std::string_view arguments, int obs) {
  const ExpressionFunction& function = FindFunction(name);
  TextPieces pieces(*this, function, arguments, obs);
  // The evaluator's cache goes to the function; it is null unless the caller passed one.
  const double value = function.compute(session_, pieces, obs, cache_);
  return ExpressionNumberText(value, separator_);
}

double TextEvaluator::EvaluateValue(std::string_view text, int obs) {
  const DepthGuard guard(depth_);
  if (depth_ > kMaxDepth) return std::nan("");

  std::string work;
  // With a leading minus, "-3*2" becomes "0-3*2", which splits at the minus into 0 and 3*2, giving
  // -6.
  if (text.empty())
    work = ".";
  else if (text.front() == '-')
    work = "0" + std::string(text);
  else
    work = text;
  if (mode_ == Mode::Observations && work.find('$') != std::string::npos) work = ReplaceCalls(work, obs);
  if (work.find('(') != std::string::npos) work = ReplaceGroups(work, obs);
  return Split(work, obs);
}

std::string TextEvaluator::ReplaceCalls(const std::string& text, int obs) {
  std::string out = text;
  ReplaceInnermostCalls(out, [&](std::string& work, std::size_t dollar, std::size_t open) {
    const std::string name = work.substr(dollar + 1, open - dollar - 1);
    const std::string arguments = work.substr(open + 1, work.size() - open - 2);
    // The call text from "$" to ")" is replaced by the value's text, and the scan goes on over the
    // result.
    const std::string value = Call(name, arguments, obs);
    work.resize(dollar);
    work += value;
    return true;
  });
  return out;
}

std::string TextEvaluator::ReplaceGroups(const std::string& text, int obs) {
  std::string out = text;
  ReplaceInnermostGroups(out, [&](std::string& work, std::size_t open) {
    // The group's inside runs through Evaluate, and its text replaces everything from "(" on:
    // "2*(1+2)" becomes "2*3".
    const std::string value = Evaluate(std::string_view(work).substr(open + 1), obs);
    work.resize(open);
    work += value;
    return true;
  });
  return out;
}

double TextEvaluator::Split(std::string_view text, int obs) {
  // A sign at the start or right after another operator belongs to its operand.
  std::vector<std::size_t> cuts;
  // Under the sign rule, "1--2" is cut only at the first minus, giving the operands 1 and -2 and
  // the result 3.
  for (std::size_t p = 1; p < text.size(); ++p)
    if ((text[p] == '+' || text[p] == '-') && !IsOperator(text[p - 1])) cuts.push_back(p);
  const bool additive = !cuts.empty();
  // With no + or -, the text is cut at each * and /; "8/2/2" folds left to right to 2.
  if (!additive)
    for (std::size_t p = 0; p < text.size(); ++p)
      if (text[p] == '*' || text[p] == '/') cuts.push_back(p);
  if (cuts.empty()) return Leaf(text, obs);

  // Operands go back through EvaluateNumber, so each one again gets its leading-minus and group
  // handling and is rounded through text.
  double result = EvaluateNumber(text.substr(0, cuts[0]), obs);
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const std::size_t begin = cuts[k] + 1;
    const std::size_t end = k + 1 < cuts.size() ? cuts[k + 1] : text.size();
    const double operand = EvaluateNumber(text.substr(begin, end - begin), obs);
    result = ApplyOperator(result, text[cuts[k]], operand);
  }
  return result;
}

double TextEvaluator::Leaf(std::string_view text, int obs) const {
  const auto number = ReadNumber(text, separator_);
  if (number && !std::isnan(*number)) return *number;
  // In Draws mode the name must be a stored coefficient with more than obs draws, or the value is
  // missing.
  if (mode_ == Mode::Draws) {
    const StoredCoefficient found = FindStoredCoefficient(session_, text);
    if (!found.found() || obs < 0 || obs >= found.draws) return std::nan("");
    return session_.Eds.EdsValues[found.entry][found.coefficient][obs];
  }
  // While statistics are composed, names are statistics and obs indexes replications. An unknown
  // name, or fewer than one replication, gives missing.
  if (session_.Stats.UseStatistics) {
    const int s = FindStatistic(session_, text);
    if (s < 0 || session_.Stats.Replications < 1) return std::nan("");
    const Txlist& values = session_.Stats.StatValues[s];
    return obs >= 0 && static_cast<std::size_t>(obs) < values.size() ? values[obs] : std::nan("");
  }
  // Otherwise the name is a column read at obs; unknown names and observations outside
  // 0..ObsCount-1 give missing.
  const int v = FindVariable(session_, text);
  if (v < 0 || session_.Table.ObsCount < 1 || obs < 0 || obs >= session_.Table.ObsCount) return std::nan("");
  return session_.Table.Data[v][obs];
}

}  // namespace

double ReadValue(const Session& session, std::string_view text) {
  // Any text that ReadNumber rejects gives NaN.
  return ReadNumber(text, session.settings.DecimalSeparator).value_or(std::nan(""));
}

std::string ZeroBeforeOpeningMinus(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    // "2*(-3)" becomes "2*(0-3)"; a "(" at the very end gets nothing added.
    if (text[i] == '(' && i + 1 < text.size() && text[i + 1] == '-') out.push_back('0');
  }
  return out;
}

std::string EvaluateExpression(Session& session, std::string_view text, int obs) {
  return EvaluateExpression(session, text, obs, nullptr);
}

std::string EvaluateExpression(Session& session, std::string_view text, int obs, WholeVariableCache* cache) {
  TextEvaluator evaluator(session, TextEvaluator::Mode::Observations, cache);
  return evaluator.Evaluate(text, obs);
}

std::string EvaluateConstant(Session& session, std::string_view text) {
  // The empty text returns at once, but a text of only blanks goes on and is evaluated as the
  // empty expression.
  if (text.empty()) return {};
  std::string compact = UnprotectBlanks(text);
  std::erase(compact, ' ');
  // Observation 0 is where a constant is read, so any variable in it gives its first value.
  return EvaluateExpression(session, ZeroBeforeOpeningMinus(compact), 0);
}

std::string EvaluateDrawExpression(Session& session, std::string_view text, int draw) {
  TextEvaluator evaluator(session, TextEvaluator::Mode::Draws, nullptr);
  return evaluator.Evaluate(text, draw);
}

// One call on its own, with no cache.
std::string EvaluateFunction(Session& session, std::string_view name, std::string_view arguments, int obs) {
  TextEvaluator evaluator(session, TextEvaluator::Mode::Observations, nullptr);
  return evaluator.Call(name, arguments, obs);
}
