/*
 * Tests the text evaluator. EvaluateExpression works on an expression's text at one observation
 * and returns text, which ReadValue turns into a number with the session's separator. The cases
 * cover precedence, signs, and groups replaced by their value written back as 15-digit text, plus
 * the rounding of that text. They also show that malformed input gives missing and that very deep
 * or long texts neither crash nor hang. Further tests cover EvaluateConstant, the statistics table
 * used while composing statistics, and draw expressions read from stored estimates.
 */
#include "expr/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr/stored_coefficients.h"
#include "expr/value_text.h"
#include "expression_fixture.h"
#include "session/number_text.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

struct Case {
  std::string text;
  int obs;
  double expected;
};

// x = -3, 1, missing, 2; y = 4, 2, 5, 0; x2 = 7, 8, 9, 10.
void SetExampleTable(Session& session) {
  SetTable(session, {{"x", {-3, 1, kNan, 2}}, {"y", {4, 2, 5, 0}}, {"x2", {7, 8, 9, 10}}});
}

// Reads the text result back as a number, so each case compares numbers, with missing as NaN.
double Evaluate(Session& session, const std::string& text, int obs) {
  return ReadValue(session, EvaluateExpression(session, text, obs));
}

void ExpectCases(Session& session, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const double value = Evaluate(session, c.text, c.obs);
    EXPECT_TRUE(SameValue(value, c.expected)) << c.text << " at " << c.obs << " gave " << value;
  }
}

TEST(Evaluator, PrecedenceSignsAndGroups) {
  TestSession test;
  SetExampleTable(test.session);
  // Cases run at observation 0 unless stated otherwise. x/0 at observation 1 divides 1 by 0, and
  // x+1 at observation 2 meets the missing x.
  ExpectCases(test.session, {
                                {"2+3*4", 0, 14},
                                {"(1-3)*2", 0, -4},
                                {"-x", 0, 3},
                                {"x*-1", 0, 3},
                                {"2*-3", 0, -6},
                                {"-2*3", 0, -6},
                                {"2--3", 0, 5},
                                {"10-2-3", 0, 5},
                                {"12/2/3", 0, 2},
                                {"2*($ABS(x)-1)/y", 0, 1},  // the worked example: x = -3, y = 4
                                {"X*2", 0, -6},             // names are case-insensitive
                                {"1,5", 0, 1.5},
                                {"1.5", 0, kNan},  // wrong separator
                                {"x/0", 1, kInf},
                                {"x/0", 0, -kInf},
                                {"0/0", 0, kNan},
                                {"x+1", 2, kNan},
                                {"2(3)", 0, 23},  // a group is replaced by its text, nothing implied
                                {"x(2)", 0, 7},   // ... so this reads x2
                                {"(0-3)*2-1", 0, -7},
                                {"1+(0-3)*2", 0, -5},
                                {"x-(0-3)", 0, 0},
                                {"(1/0)-1", 0, kInf},
                                {"(1/3)*3", 0, 0.999999999999999},  // the group passes as 15 digits
                                {"1/3*3", 0, 1},                    // one fold keeps full precision
                            });
}

TEST(Evaluator, SmallValuesSurviveBeingSubstitutedBack) {
  TestSession test;
  SetExampleTable(test.session);
  ExpectCases(test.session, {
                                {"$ABS(0-0,0000001)*2", 0, 2e-7},
                                {"(1/3000000)+1", 0, 1.00000033333333},
                                {"2*(0-1/3000000)", 0, -6.66666666666666e-7},
                                {"(1/0)*(0-1)", 0, -kInf},
                                // What users type keeps the reading rule: the "-" after "E" is an operator.
                                {"1E-7+1", 0, kNan},
                                {"1E7+1", 0, 10000001},
                            });
  // A value this small is written in plain decimal digits with the comma, not with an exponent,
  // which would read back as "E" followed by a minus operator.
  EXPECT_EQ(EvaluateExpression(test.session, "1/3000000", 0), "0,000000333333333333333");
}

TEST(Evaluator, ValueTextReadsBackAsTheRoundedValue) {
  // Includes subnormals, the largest double, values past 15 digits, negative zero and both
  // infinities.
  const double values[] = {1.0 / 3, 1e-7 / 3,   -2.5e-300, 4.9e-324, 1.7976931348623157e308, 123456789012345678.0,
                           -0.0,    1e15 + 0.5, 0.1 + 0.2, -1e-5,    99999.9999999999999,    kInf,
                           -kInf};
  // For both separators, the text must contain no E-, must read back as FormatNumber's text does,
  // and must match RoundThroughText, down to the sign of zero.
  for (const char separator : {',', '.'}) {
    for (const double v : values) {
      const std::string text = ExpressionNumberText(v, separator);
      EXPECT_EQ(text.find("E-"), std::string::npos) << text;
      const auto read = ReadNumber(text, separator);
      ASSERT_TRUE(read.has_value()) << text;
      EXPECT_EQ(*read, ReadNumber(FormatNumber(v, separator), separator).value()) << text;
      EXPECT_EQ(std::signbit(*read), std::signbit(RoundThroughText(v))) << text;
      EXPECT_EQ(*read, RoundThroughText(v)) << text;
    }
  }
}

TEST(Evaluator, MalformedTextsGiveMissing) {
  TestSession test;
  SetExampleTable(test.session);
  const std::string malformed[] = {
      "",         "$",   "$$",  "$(",   "$()",  "$ABS(",    "$ABS(x", "$ABS)x(",  "$FOO(1)", "(",
      ")",        "(((", ")))", "((2)", "2)",   "1+",       "*2",     "2*",       "1++",     "+",
      "-",        "--",  "()",  "(;)",  "$IS(", "$IS(1;<)", "x y",    ";",        "1;2",     "$ABS(1;$)",
      "$$ABS(1)", "E",   "1E",  "1E-",  ",",    "Nan",      "-Nan",   "+Inf-Inf", "$POW(",   std::string(1, '\0'),
      "\xC3\xA2",
  };
  // Every text, including a NUL byte and non-ASCII bytes, gives NaN rather than a number.
  for (const auto& text : malformed) EXPECT_TRUE(std::isnan(Evaluate(test.session, text, 0))) << "[" << text << "]";
}

TEST(Evaluator, DeepAndLongTextsNeitherCrashNorHang) {
  TestSession test;
  SetExampleTable(test.session);
  // Only the balanced forms give a number. Unbalanced parentheses and long runs of $ or minus
  // signs give missing, and all of them must finish.
  const int n = 100000;
  EXPECT_EQ(Evaluate(test.session, std::string(n, '(') + "1" + std::string(n, ')'), 0), 1);
  EXPECT_TRUE(std::isnan(Evaluate(test.session, std::string(n, '(') + "1", 0)));
  EXPECT_TRUE(std::isnan(Evaluate(test.session, "1" + std::string(n, ')'), 0)));
  EXPECT_TRUE(std::isnan(Evaluate(test.session, std::string(n, '$'), 0)));
  EXPECT_TRUE(std::isnan(Evaluate(test.session, std::string(n, '-') + "1", 0)));

  std::string sum = "1";
  for (int i = 0; i < n; ++i) sum += "+1";
  // 1 followed by n copies of +1 sums to n + 1.
  EXPECT_EQ(Evaluate(test.session, sum, 0), n + 1);

  std::string nested;
  for (int i = 0; i < 10000; ++i) nested += "$ABS(";
  nested += "0-2";
  nested += std::string(10000, ')');
  // Innermost first: 0-2 gives -2, the first $ABS gives 2, and each outer $ABS keeps 2.
  EXPECT_EQ(Evaluate(test.session, nested, 0), 2);
}

TEST(Evaluator, ConstantRemovesBlanksAndReadsTheFirstObservation) {
  TestSession test;
  SetExampleTable(test.session);
  // Blanks are removed before evaluation, the first observation is used, and the result stays
  // text.
  EXPECT_EQ(EvaluateConstant(test.session, "2 * 3"), "6");
  EXPECT_EQ(EvaluateConstant(test.session, ""), "");
  EXPECT_EQ(EvaluateConstant(test.session, "(-2)*3"), "-6");
  EXPECT_EQ(EvaluateConstant(test.session, "x"), "-3");
  EXPECT_EQ(EvaluateConstant(test.session, "$I()"), "1");
  // Non-ASCII bytes in the text do not stop it from giving 2.
  EXPECT_EQ(EvaluateConstant(test.session, "1\xC3\xA2\xC2\x81\xC2\x9F+ 1"), "2");
}

TEST(Evaluator, StatisticsTableWhileComposingStatistics) {
  TestSession test;
  SetExampleTable(test.session);
  TSAD& stats = test.session.Stats;
  // With UseStatistics on, x resolves to StatValues and the observation picks the replication, so
  // x at 1 is 20. y is not among StatNames and is missing.
  stats.Replications = 2;
  stats.StatNames = {"x"};
  stats.StatValues = {{10, 20}};
  stats.UseStatistics = true;
  EXPECT_EQ(Evaluate(test.session, "x*2", 1), 40);
  EXPECT_TRUE(std::isnan(Evaluate(test.session, "y", 1)));
}

void StoreDraws(Session& session) {
  // Two entries whose names differ only in case. The second has coefficients a, b and B, each with
  // three draws.
  session.Eds.EdsNames = {"m", "M"};
  session.Eds.EdsCoefNames = {{"a", "b"}, {"a", "b", "B"}};
  session.Eds.EdsValues = {{{1, 1}, {1, 1}}, {{2, 4, 6}, {10, 20, 30}, {100, 200, 300}}};
  session.Eds.EdsObsCount = {5, 5};
}

TEST(Evaluator, DrawExpressionsReadTheEstimationMemory) {
  TestSession test;
  StoreDraws(test.session);
  const auto draw = [&](const std::string& text, int d) {
    return ReadValue(test.session, EvaluateDrawExpression(test.session, text, d));
  };
  // The last entry named m (any case) and its last coefficient named b win.
  EXPECT_EQ(draw("(m:a+m:b)/2", 0), 51);
  EXPECT_EQ(draw("(m:a+m:b)/2", 2), 153);
  // Text after a second colon is ignored, so this reads m:a at draw 1, which is 4, then negates
  // it.
  EXPECT_EQ(draw("m:a:ignored*-1", 1), -4);
  // Draw 3 lies past the three stored draws.
  EXPECT_TRUE(std::isnan(draw("m:a", 3)));
  EXPECT_TRUE(std::isnan(draw("q:a", 0)));
  EXPECT_TRUE(std::isnan(draw("m:c", 0)));
  EXPECT_TRUE(std::isnan(draw("$ABS(m:a)", 0))) << "no function calls over draws";

  // M:b matches the last entry and, among its coefficients, B at index 2, which has three draws.
  const StoredCoefficient found = FindStoredCoefficient(test.session, "M:b");
  EXPECT_EQ(found.entry, 1);
  EXPECT_EQ(found.coefficient, 2);
  EXPECT_EQ(found.draws, 3);
  // A name without a colon finds nothing.
  EXPECT_FALSE(FindStoredCoefficient(test.session, "m").found());
  EXPECT_FALSE(FindStoredCoefficient(test.session, " m:a").found()) << "nothing is trimmed";
}

}  // namespace
