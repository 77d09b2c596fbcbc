/*
 * Converts doubles to and from the program's number text. FormatNumber lets std::to_chars round in
 * scientific form, takes that text apart into bare digits and a decimal exponent, and rebuilds
 * fixed or "E" notation with the chosen decimal separator. ReadNumber checks the shape by hand,
 * rewrites the text with a point and parses it with std::from_chars, so both directions rest on
 * the same standard conversions. ReadInteger parses the whole-number words.
 */
#include "session/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "session/data_table.h"
#include "session/word_rules.h"

std::string FormatNumber(double value, char decimal_separator, int significant_digits) {
  if (std::isnan(value)) return "Nan";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  if (value == 0.0) return "0";
  if (std::fabs(value) > kLargestNumberText) value = std::copysign(kLargestNumberText, value);

  // d.ddd..e±x with the significant digits
  char buffer[40];
  // Precision significant_digits - 1 leaves one digit before the point and the rest after it, so
  // the rounding to significant digits happens here: 1234.5 with 15 digits gives
  // "1.23450000000000e+03".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant_digits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const bool negative = text.front() == '-';
  const std::size_t e_pos = text.find('e');
  // The mantissa without sign and point: "123450000000000" in that example, cut to "12345" once
  // the trailing zeros are dropped.
  std::string digits;
  for (char c : text.substr(negative ? 1 : 0, e_pos - (negative ? 1 : 0)))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  // from_chars does not accept a leading '+', so the plus of "e+03" is stepped over; the minus of
  // "e-04" is parsed with the digits.
  std::from_chars(text.data() + e_pos + (text[e_pos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Only exponents -5 .. 14 are written in fixed notation; 1.5e20 has digits "15" and exponent 20,
  // so it becomes "1,5E20" under a comma separator.
  if (exponent >= -5 && exponent <= 14) {
    if (exponent >= 0) {
      // With exponent 3 there are four integer digits: "12345" becomes "1234", the separator and
      // "5", while "15" (from 1500) is padded with zeros to "1500" and gets no separator.
      const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integer_digits) {
        out += digits;
        out.append(integer_digits - digits.size(), '0');
      } else {
        out.append(digits, 0, integer_digits);
        out.push_back(decimal_separator);
        out.append(digits, integer_digits, std::string::npos);
      }
    } else {
      // A negative exponent puts -exponent - 1 zeros after the separator: 0.00012 has digits "12"
      // and exponent -4, giving "0,00012".
      out.push_back('0');
      out.push_back(decimal_separator);
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
  } else {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back(decimal_separator);
      out.append(digits, 1, std::string::npos);
    }
    out.push_back('E');
    // std::to_string writes the exponent's minus and no plus, giving "1E15" and "1,5E-7".
    out += std::to_string(exponent);
  }
  return out;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the blank character is trimmed here, so a tab or line break around a number makes the text
// no number.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text, char decimal_separator) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;

  // The sign is taken off first because from_chars rejects a leading '+'; the value is negated at
  // the end, so "-0" gives negative zero.
  std::string_view unsigned_text = text;
  bool negative = false;
  if (unsigned_text.front() == '+' || unsigned_text.front() == '-') {
    negative = unsigned_text.front() == '-';
    unsigned_text.remove_prefix(1);
  }
  const std::string lower = AsciiLower(unsigned_text);
  if (lower == "nan" && unsigned_text.size() == text.size()) return std::nan("");
  // "inf" in any letter case reads as an infinity, with or without a sign.
  if (lower == "inf") return negative ? -HUGE_VAL : HUGE_VAL;

  // Validate the shape and build the same text with a point, the only separator from_chars knows.
  std::string normalized;
  normalized.reserve(unsigned_text.size());
  std::size_t i = 0;
  int mantissa_digits = 0;
  // Leading zeros are not counted, so this measures the size of the number; it is used only when
  // from_chars reports a range error.
  int integer_digits = 0;  // significant digits before the separator
  while (i < unsigned_text.size() && IsDigit(unsigned_text[i])) {
    if (integer_digits > 0 || unsigned_text[i] != '0') ++integer_digits;
    normalized.push_back(unsigned_text[i++]);
    ++mantissa_digits;
  }
  if (i < unsigned_text.size() && unsigned_text[i] == decimal_separator) {
    normalized.push_back('.');
    ++i;
    while (i < unsigned_text.size() && IsDigit(unsigned_text[i])) {
      normalized.push_back(unsigned_text[i++]);
      ++mantissa_digits;
    }
  }
  // At least one digit is needed on either side of the separator: "," or "e5" alone is no number,
  // while "5," and ",5" are.
  if (mantissa_digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < unsigned_text.size() && (unsigned_text[i] == 'e' || unsigned_text[i] == 'E')) {
    normalized.push_back('e');
    ++i;
    bool exponent_negative = false;
    if (i < unsigned_text.size() && (unsigned_text[i] == '+' || unsigned_text[i] == '-')) {
      exponent_negative = unsigned_text[i] == '-';
      normalized.push_back(unsigned_text[i++]);
    }
    const std::size_t exponent_start = i;
    while (i < unsigned_text.size() && IsDigit(unsigned_text[i])) {
      // Accumulation stops once the exponent reaches 100000, far past any double's range, so a
      // long run of exponent digits cannot overflow; only the sign of integer_digits + exponent is
      // used.
      if (exponent < 100000) exponent = exponent * 10 + (unsigned_text[i] - '0');
      normalized.push_back(unsigned_text[i++]);
    }
    if (i == exponent_start) return std::nullopt;
    if (exponent_negative) exponent = -exponent;
  }
  // Anything left over, such as a second separator or a thousands mark, makes the whole text no
  // number.
  if (i != unsigned_text.size()) return std::nullopt;

  double value = 0.0;
  const auto result = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
  // "1e400" gives 1 + 400 > 0 and becomes infinite; "0,001e-400" gives 0 - 400 and becomes zero.
  if (result.ec == std::errc::result_out_of_range) {
    // Too large gives an infinity, too small gives zero, as the arithmetic would.
    value = integer_digits + exponent > 0 ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc() || result.ptr != normalized.data() + normalized.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<long long> ReadInteger(std::string_view text) {
  text = TrimBlanks(text);
  // Only '+' needs removing: from_chars reads a leading '-' itself but not a '+'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The value must fill the whole trimmed text and fit a long long; an empty text, "12a" or a
  // number out of range gives no value.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}
