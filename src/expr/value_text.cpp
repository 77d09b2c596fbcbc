/*
 * Formats values for passing between evaluation steps and rounds them as that text would.
 */
#include "expr/value_text.h"

#include <charconv>
#include <cmath>

#include "session/number_text.h"

std::string ExpressionNumberText(double value, char decimal_separator) {
  std::string text = FormatNumber(value, decimal_separator);
  const std::size_t e_pos = text.find("E-");
  if (e_pos == std::string::npos) return text;

  const bool negative = text.front() == '-';
  std::string digits;
  // Collects the mantissa digits without sign or separator. "1,5E-7" gives "15" and exponent 7,
  // which becomes "0," then six zeros then "15".
  for (std::size_t i = negative ? 1 : 0; i < e_pos; ++i)
    if (text[i] != decimal_separator) digits.push_back(text[i]);
  const int exponent = std::stoi(text.substr(e_pos + 2));
  std::string fixed = negative ? "-0" : "0";
  fixed.push_back(decimal_separator);
  fixed.append(static_cast<std::size_t>(exponent - 1), '0');
  fixed += digits;
  return fixed;
}

double RoundThroughText(double value) {
  if (std::isnan(value) || std::isinf(value)) return value;
  if (value == 0.0) return 0.0;
  // Whole numbers below 10^15 have at most 15 digits and pass unchanged.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return value;
  // As FormatNumber writes the largest doubles.
  if (std::fabs(value) > kLargestNumberText) return std::copysign(kLargestNumberText, value);
  char buffer[40];
  // Scientific notation with 14 digits after the point is 15 significant digits. Reading it back
  // yields the rounded double.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  double rounded = 0.0;
  // 15 digits of the smallest subnormals round below the range.
  if (std::from_chars(buffer, written.ptr, rounded).ec == std::errc::result_out_of_range)
    return std::fabs(value) > 1.0 ? std::copysign(HUGE_VAL, value) : std::copysign(0.0, value);
  return rounded;
}
