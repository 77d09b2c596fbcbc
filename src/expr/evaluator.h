#pragma once

#include <string>
#include <string_view>

struct Session;
struct WholeVariableCache;

// The value of an expression text at observation `obs` (0-based) of the data table, as the
// text the evaluator passes values in (expr/value_text.h). Malformed or unresolvable pieces give
// "Nan"; nothing is reported.
std::string EvaluateExpression(Session& session, std::string_view text, int obs);
// The same, reusing whole-variable results within one compute.
std::string EvaluateExpression(Session& session, std::string_view text, int obs, WholeVariableCache* cache);

// Blanks and protected blanks removed, "(-" read as "(0-", value at the first observation; the
// empty text gives the empty text.
std::string EvaluateConstant(Session& session, std::string_view text);

// The same arithmetic over the estimation memory at bootstrap draw `draw`: leaves are numbers or
// "entry:coefficient" references; there are no function calls.
std::string EvaluateDrawExpression(Session& session, std::string_view text, int draw);

// The value of one function call, as text.
std::string EvaluateFunction(Session& session, std::string_view name, std::string_view arguments, int obs);

// Reads an evaluator text back; missing when it is not a number.
double ReadValue(const Session& session, std::string_view text);

// Every "(-" becomes "(0-".
std::string ZeroBeforeOpeningMinus(std::string_view text);
