#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number text of every number shown or read. At most 15 significant digits, trailing zeros
// dropped, fixed notation for decimal exponents -5 .. 14, else "E" notation without a plus sign
// (1E20, 1,5E-7); "Nan", "+Inf", "-Inf". Fewer significant digits (1 .. 15) round the shown
// number further by the same rule.
inline constexpr int kMostSignificantDigits = 15;
std::string FormatNumber(double value, char decimal_separator, int significant_digits = kMostSignificantDigits);

// The largest number FormatNumber writes: rounded to 15 digits, the doubles above it would be
// written beyond the largest double and read back as infinite, so they are written as this.
inline constexpr double kLargestNumberText = 1.79769313486231e308;

// Reads what FormatNumber writes: optional sign, digits with at most one decimal separator, an
// optional exponent; "Nan" and "Inf" with optional sign in any letter case. Blanks around the
// text are allowed. Anything else (a point under the comma separator, a thousands separator)
// is not a number.
std::optional<double> ReadNumber(std::string_view text, char decimal_separator);

// Decimal integer words ("$seed", "$replnum"): optional sign and digits only.
std::optional<long long> ReadInteger(std::string_view text);
