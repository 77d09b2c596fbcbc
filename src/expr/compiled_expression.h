#pragma once

#include <memory>
#include <string_view>

struct Session;
struct WholeVariableCache;

// An expression parsed once and evaluated at many observations with exactly the results of
// EvaluateExpression: every intermediate value is rounded as its text would be, calls run first
// (innermost first, left to right), then groups and arithmetic. Texts whose meaning could depend
// on the values themselves (a group written right after a name, as in x(2); a call result used
// as a name) are not compiled; the caller then evaluates the text.
class CompiledExpression {
 public:
  ~CompiledExpression();
  CompiledExpression(CompiledExpression&&) noexcept;

  // Nothing when the text cannot be compiled for the session's current table and settings.
  static std::unique_ptr<CompiledExpression> Compile(const Session& session, std::string_view text);

  double Evaluate(Session& session, int obs, WholeVariableCache* cache);

  struct Program;

 private:
  explicit CompiledExpression(std::unique_ptr<Program> program);
  std::unique_ptr<Program> program_;
};
