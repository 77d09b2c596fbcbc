/*
 * Checks the number-text functions against fixed tables of cases. FormatNumber turns a double into
 * text with a chosen decimal separator and an optional count of significant digits. ReadNumber
 * parses text under one separator and returns an empty optional when it fails. ReadInteger parses
 * whole-number words. Each table is an array of small structs walked by one loop, so a new case is
 * just a new row. The round-trip test ties writing to reading: whatever FormatNumber writes must
 * read back to a value that formats to the same text.
 */
#include "session/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// One expectation for FormatNumber with the default digit count: the value, the separator to write
// and the exact text.
struct FormatCase {
  double value;
  char separator;
  const char* text;
};

// Expected texts follow the number-text rule: 15 significant digits, fixed for decimal exponents
// -5 .. 14, "E" notation otherwise.
TEST(NumberText, FormatsByTheRule) {
  // Worked cases: 1.0 / 3.0 keeps 15 digits, giving 0,333333333333333. 9.99e-6 has decimal
  // exponent -6, below -5, so it is written as 9,99E-6. 1e14 (exponent 14) stays fixed while 1e15
  // switches to E notation. -0.0 loses its sign, and NaN and the infinities have fixed words.
  const FormatCase cases[] = {
      {0.0, ',', "0"},
      {-0.0, ',', "0"},
      {1.5, ',', "1,5"},
      {1.5, '.', "1.5"},
      {-2.25, ',', "-2,25"},
      {100.0, ',', "100"},
      {0.1, ',', "0,1"},
      {1.0 / 3.0, ',', "0,333333333333333"},
      {2.0 / 3.0, '.', "0.666666666666667"},
      {1e-5, ',', "0,00001"},
      {1.5e-5, '.', "0.000015"},
      {9.99e-6, ',', "9,99E-6"},
      {1.5e-7, ',', "1,5E-7"},
      {1e-300, '.', "1E-300"},
      {999999999999999.0, ',', "999999999999999"},
      {1e14, ',', "100000000000000"},
      {1e15, ',', "1E15"},
      {1e20, ',', "1E20"},
      {-1.25e20, '.', "-1.25E20"},
      {123456789.123456789, ',', "123456789,123457"},
      {0.1 + 0.2, '.', "0.3"},
      {9.9999999999999999e14, ',', "1E15"},
      {std::numeric_limits<double>::quiet_NaN(), ',', "Nan"},
      {std::numeric_limits<double>::infinity(), ',', "+Inf"},
      {-std::numeric_limits<double>::infinity(), '.', "-Inf"},
  };
  // Streaming the value names the failing row, since the loop itself gives no case name.
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.separator), c.text) << c.value;
}

struct DigitsCase {
  double value;
  int digits;
  const char* text;
};

// Fewer significant digits round first and then follow the same notation rule.
TEST(NumberText, FewerDigitsRoundTheShownNumber) {
  // 9.96 at 2 digits rounds to 10 and shows no fraction. 999999999999999.0 at 14 digits rounds to
  // 1E15, whose exponent is past 14, so it turns to E notation. 123456 at 3 digits becomes 123000
  // and stays fixed.
  const DigitsCase cases[] = {
      {1.0 / 3.0, 3, "0,333"},
      {2.0 / 3.0, 1, "0,7"},
      {9.96, 2, "10"},
      {123456.0, 3, "123000"},
      {-0.000123456, 2, "-0,00012"},
      {1.26e-6, 2, "1,3E-6"},
      {999999999999999.0, 14, "1E15"},
      {1.5e20, 1, "2E20"},
      {-1.0, 1, "-1"},
      {std::numeric_limits<double>::quiet_NaN(), 3, "Nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, ',', c.digits), c.text) << c.value << " " << c.digits;
}

// value is only compared when ok is true, so failing rows carry 0.
struct ReadCase {
  const char* text;
  char separator;
  bool ok;
  double value;
};

TEST(NumberText, ReadsOnlyNumbersUnderTheSeparator) {
  // The other separator is rejected, there are no group separators, a lone separator fails, and
  // only one sign is allowed. Surrounding spaces pass, hex fails, exponents out of range give plus
  // or minus HUGE_VAL or 0 rather than failure, and the infinity words are read in any case.
  const ReadCase cases[] = {
      {"1,5", ',', true, 1.5},      {"1.5", ',', false, 0},         {"1.5", '.', true, 1.5},
      {"1,5", '.', false, 0},       {"1.000,5", ',', false, 0},     {"-2", ',', true, -2},
      {"+3", ',', true, 3},         {",5", ',', true, 0.5},         {"5,", ',', true, 5},
      {",", ',', false, 0},         {"1,5E-7", ',', true, 1.5e-7},  {"2e3", '.', true, 2000},
      {"1E", '.', false, 0},        {"1E400", '.', true, HUGE_VAL}, {"-1E400", '.', true, -HUGE_VAL},
      {"1E-400", '.', true, 0.0},   {"+Inf", ',', true, HUGE_VAL},  {"-INF", ',', true, -HUGE_VAL},
      {"inf", ',', true, HUGE_VAL}, {" 7 ", ',', true, 7},          {"", ',', false, 0},
      {"abc", ',', false, 0},       {"1a", ',', false, 0},          {"--1", ',', false, 0},
      {"0x10", ',', false, 0},
  };
  for (const auto& c : cases) {
    const auto value = ReadNumber(c.text, c.separator);
    // ASSERT leaves the test at once, so *value below is never read from an empty optional.
    ASSERT_EQ(value.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(*value, c.value) << c.text;
    }
  }
  // NaN is checked apart because it never compares equal to itself, so EXPECT_EQ would always fail
  // on it.
  for (const char* nan_text : {"Nan", "NaN", "nan", "NAN"}) {
    const auto value = ReadNumber(nan_text, ',');
    ASSERT_TRUE(value.has_value()) << nan_text;
    EXPECT_TRUE(std::isnan(*value)) << nan_text;
  }
}

TEST(NumberText, ReadsBackEverythingItWrites) {
  // The values cover the extremes: DBL_MAX, DBL_MIN, the smallest subnormal 4.9e-324 and both
  // infinities.
  const double values[] = {0.0,    1.0,      -1.0,      0.5,      1.0 / 3.0, 1e-5,        9.87654321e-6,      1e-300,
                           1e14,   1e15,     1.7e308,   4.9e-324, 12345.678, -0.00012345, 3.14159265358979,   -1e20,
                           2.5e-7, HUGE_VAL, -HUGE_VAL, DBL_MAX,  -DBL_MAX,  DBL_MIN,     1.7976931348623e308};
  for (char separator : {',', '.'}) {
    for (double value : values) {
      // The texts are compared rather than the values, because 15 digits cannot hold every double.
      // For example, 1.0 / 3.0 reads back as 0.333333333333333, which formats to the same text.
      const std::string text = FormatNumber(value, separator);
      const auto read = ReadNumber(text, separator);
      ASSERT_TRUE(read.has_value()) << text;
      EXPECT_EQ(FormatNumber(*read, separator), text);
    }
    // The largest doubles round above the largest double; written as the number just below.
    EXPECT_EQ(FormatNumber(-DBL_MAX, separator), std::string("-1") + separator + "79769313486231E308");
    const auto nan = ReadNumber(FormatNumber(std::nan(""), separator), separator);
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
  }
}

TEST(NumberText, ReadsIntegerWords) {
  EXPECT_EQ(ReadInteger("42"), 42);
  EXPECT_EQ(ReadInteger("-7"), -7);
  EXPECT_EQ(ReadInteger("+7"), 7);
  EXPECT_FALSE(ReadInteger("4.2"));
  EXPECT_FALSE(ReadInteger("x"));
  EXPECT_FALSE(ReadInteger(""));
  // A word too large for the integer type gives no value rather than a wrapped one.
  EXPECT_FALSE(ReadInteger("99999999999999999999"));
}

}  // namespace
