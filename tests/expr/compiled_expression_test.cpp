/*
 * Checks that CompiledExpression gives exactly the values of the text evaluator and leaves the
 * same effects on the table. It also checks that Compile returns null for texts and settings whose
 * meaning depends on values written back into the text. Column runs one text over every
 * observation of a fresh example table from the same seed, compiled or as text, so the two runs
 * can be compared observation by observation.
 */
#include "expr/compiled_expression.h"

#include <gtest/gtest.h>

#include "expr/evaluator.h"
#include "expression_fixture.h"
#include "session/random.h"

namespace {

// Values that exercise the text rounding: signs, thirds, tiny and huge magnitudes, missing.
void SetExampleTable(Session& session) {
  SetTable(session, {
                        {"x", {-3, 1.0 / 3, kNan, 2, 1e-9 / 7, -2.5e20, 0, 1}},
                        {"y", {4, 2, 5, 0, -1.0 / 3, 7e-6, 1, 1}},
                        {"x2", {7, 8, 9, 10, 11, 12, 13, 14}},
                    });
}

// Evaluates every observation the way compute does, compiled or as text, from the same seed.
std::vector<double> Column(const std::string& text, bool compiled, Txlist* shuffled_x) {
  TestSession test;
  SetExampleTable(test.session);
  // The fixed seed makes $RANDOM and $SHUFFLE draw the same sequence in both runs, which is what
  // lets their results be compared exactly.
  ApplySeed(test.session, 99);
  std::unique_ptr<CompiledExpression> program;
  if (compiled) {
    program = CompiledExpression::Compile(test.session, text);
    EXPECT_NE(program, nullptr) << text << " should compile";
    if (program == nullptr) return {};
  }
  std::vector<double> values;
  for (int obs = 0; obs < test.session.Table.ObsCount; ++obs)
    values.push_back(compiled ? program->Evaluate(test.session, obs, nullptr)
                              : ReadValue(test.session, EvaluateExpression(test.session, text, obs)));
  *shuffled_x = test.session.Table.Data[0];
  return values;
}

TEST(CompiledExpression, GivesExactlyTheResultsOfTheTextEvaluator) {
  const std::string texts[] = {
      "2+3*4",
      "(1-3)*2",
      "-x",
      "x*-1",
      "2*-3",
      "2--3",
      "0-x-y",
      "-x*y",
      "-(x)*y",
      "x/y*3-2",
      "(x+y)/3-$ABS(x)",
      "(x*2+x2)/3-$ABS(y)",
      "x/0",
      "(1/3)*3",
      "1/3*3",
      "(x)*(0-1)",
      "-(0-x)",
      "--x",
      "x*--y",
      "x-(y-(x-(y)))",
      "$POW($ABS(x);2)",
      "2*($ABS(x)-1)/y",
      "$ABS(x)*$ABS(y)/7",
      "$ABS(0-x)+1",
      "(y)-1",
      "($ABS(x)-1)",
      "$IS(x;<;y)",
      "$IS(x;=;$ABS(x))",
      "$IS(x;$ABS(x);1)",
      "$RECODE(x;1;10;20)",
      "$MISSING(x)",
      "$MISSING()",
      "$I()*2",
      "$SGN(x)",
      "$POW(x;0)",
      "$POW(y;0-1)",
      "$LN(y)",
      "$EXP(x)",
      "$EXP()",
      "$IDFN(y/10)",
      "$OBS()",
      "$OBS(x)",
      "$OBS(x;1)",
      "$OBS(x;y*$I())",
      "$MEAN(x)",
      "x-$MEAN(x)",
      "$QUANTILE(x;0,5)",
      "$QUANTILE(y;$I()/8)",
      "$RANDOM()",
      "$RANDOM()+$RANDOM()*x",
      "$SHUFFLE(x)",
      "x+$SHUFFLE(x)",
      "$ABS(x)+$SHUFFLE(x)-x",
      "$EST(m:a)",
      "$NOSUCH(x)",
      "nosuch",
      "1.5",
      "1,5E3*x",
      "",
      "x+",
      "*x",
      "(x",
      "x)",
      "$ABS(x",
      "$",
      "2*$",
      "x*1/3000000",
      "(1/3000000)*x",
      "$ABS(x/1E10)",
      "1E300*1E300*x",
  };
  // Every text here, malformed and unknown ones included, must compile, since Column expects a
  // program. The compiled result must then reproduce whatever the text evaluator gives, missing
  // values included.
  for (const auto& text : texts) {
    Txlist x_text, x_compiled;
    const auto expected = Column(text, false, &x_text);
    const auto actual = Column(text, true, &x_compiled);
    ASSERT_EQ(actual.size(), expected.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(SameValue(actual[i], expected[i]))
          << text << " at " << i << ": " << actual[i] << " vs " << expected[i];
    for (std::size_t i = 0; i < x_text.size(); ++i) EXPECT_TRUE(SameValue(x_compiled[i], x_text[i])) << text;
  }
}

TEST(CompiledExpression, LeavesValueDependentTextsToTheTextEvaluator) {
  TestSession test;
  SetExampleTable(test.session);
  // A value joined to the text around it: 2(3) reads 23, x(2) reads x2, (0-1)2 reads -12.
  const std::string texts[] = {"2(3)",       "x(2)", "(x)2",   "$MEAN($ABS(x))",
                               "$EST($I())", "+(x)", "2*+(x)", std::string(300, '-') + "x"};
  // Joined values, a whole-variable call around another call, $EST over a call, a leading plus and
  // a long run of minus signs all make Compile refuse.
  for (const auto& text : texts) EXPECT_EQ(CompiledExpression::Compile(test.session, text), nullptr) << text;

  // A semicolon as decimal separator collides with the argument separator, so Compile refuses even
  // a plain text.
  test.session.settings.DecimalSeparator = ';';
  EXPECT_EQ(CompiledExpression::Compile(test.session, "x+1"), nullptr);
  test.session.settings.DecimalSeparator = ',';
  // With a variable named NaN, a missing value written back into the text would read that
  // variable, so Compile refuses. The comma is restored first, so only the name decides.
  SetTable(test.session, {{"NaN", {1}}});
  EXPECT_EQ(CompiledExpression::Compile(test.session, "x+1"), nullptr)
      << "a missing value written back reads this variable";
}

}  // namespace
