#pragma once

#include <string>

// The text in which the evaluator passes a value from one step to the next. It is the number
// text, except that magnitudes below 0.00001 are written in fixed notation (0,00000015 instead of
// 1,5E-7): an "E-" substituted back into a longer expression would be cut at its "-" by the
// additive split. Both forms keep the same 15 significant digits and read back to the same double.
std::string ExpressionNumberText(double value, char decimal_separator);

// The value a double has after one trip through the number text and back: rounded to 15
// significant digits, -0 turned into 0. Equal to reading ExpressionNumberText(value) back.
double RoundThroughText(double value);
