/*
 * Tests impute, which predicts each listed variable from every other listed variable, one model at
 * a time. It stores the R²P-weighted mean of the available predictions in ~name.impute and their
 * number in ~name.impute.count. Predict rebuilds each single prediction through RunModel and
 * RunEstimate with the same quick, silent settings, and ExpectCombined recomputes the combination
 * per observation. Further tests check the following: the input columns, Args, the output switch
 * and the bootstrap flag end as before; temporary columns are gone; an aborted model adds nothing;
 * and error codes.
 */
#include "prep/impute.h"

#include <gtest/gtest.h>

#include "model/estimate_driver.h"
#include "model/model_command.h"
#include "prep/table_shape.h"
#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

// 60 cases of three related ordinal variables with four values each; b and c are missing here
// and there, so that some cases have two predictors, some one and some none.
Columns RelatedVariables() {
  Txlist a, b, c;
  for (int i = 0; i < 60; ++i) {
    const int base = i % 4;
    a.push_back(base + 1);
    // For example, i = 0 gives a = 1, b = ((0 + 1) % 4) * 10 = 10 and c = 100 - 3 = 97. At i = 3
    // both b and c are missing, so a has no predictor there.
    b.push_back(i % 10 == 3 ? NaN : ((base + (i % 7 == 0 ? 1 : 0)) % 4) * 10);
    c.push_back(i % 6 == 5 || i % 10 == 3 ? NaN : 100 - ((base + (i % 5 == 0 ? 3 : 0)) % 4));
  }
  return {{"a", a}, {"b", b}, {"c", c}};
}

// The prediction of `target` by `predictor` alone and its R²P, estimated directly the way impute
// asks for it (quick estimates, output off).
struct Reference {
  Txlist prediction;
  double r2p;
};
Reference Predict(Session& session, const std::string& target, const std::string& predictor) {
  DropVariables(session, {"reference"});  // an aborted estimation writes no predictions at all
  // Both flags are reset after the estimate so that later statements in the test run with
  // bootstrap and output as usual.
  session.SkipBootstrap = true;
  session.SuppressOutput = true;
  RunModel(session, {"m", target, predictor});
  RunEstimate(session, {"e", "/PRED:reference"});
  session.SkipBootstrap = false;
  session.SuppressOutput = false;
  // LastR2P is read right after the estimate; it is NaN when the estimation aborts.
  return {Column(session, "reference"), session.Results.LastR2P};
}

// impute's result for one target from the references: the R²P-weighted mean of the available
// predictions and their number.
void ExpectCombined(const Session& session, const std::string& target, const std::vector<Reference>& references) {
  const Txlist& impute = Column(session, "~" + target + ".impute");
  const Txlist& count = Column(session, "~" + target + ".impute.count");
  ASSERT_EQ(impute.size(), 60u) << target;
  for (const Reference& r : references) ASSERT_EQ(r.prediction.size(), 60u) << target;
  for (std::size_t j = 0; j < impute.size(); ++j) {
    double sum = 0.0, weight = 0.0, n = 0.0;
    for (const Reference& r : references) {
      // A missing prediction adds neither to the weighted sum nor to the count.
      if (std::isnan(r.prediction[j])) continue;
      sum += r.prediction[j] * r.r2p;
      weight += r.r2p;
      n += 1.0;
    }
    EXPECT_EQ(count[j], n) << target << " at " << j;
    if (n == 0.0) {
      EXPECT_TRUE(std::isnan(impute[j])) << target << " at " << j;
    } else {
      // The tolerance scales with the expected value, leaving room for rounding in the weighted
      // mean.
      EXPECT_NEAR(impute[j], sum / weight, 1e-12 * std::fabs(sum / weight)) << target << " at " << j;
    }
  }
}

TEST(Impute, TwoVariablesGiveTheSinglePrediction) {
  TestSession test;
  SetTable(test.session, RelatedVariables());
  test.Run("$bbc false");
  const Reference a_by_b = Predict(test.session, "a", "b");
  const Reference b_by_a = Predict(test.session, "b", "a");
  ASSERT_GT(a_by_b.r2p, 0.0);
  ASSERT_GT(b_by_a.r2p, 0.0);
  // Dropping the reference column and clearing the screen makes `before` an empty log, so any text
  // impute writes shows up in the comparison.
  test.Run("vdrop reference\nclrscr");
  const std::string before = test.session.OutputHTML;

  test.Run("impute a b");
  EXPECT_EQ(test.session.Result.LastError, 0) << test.session.Result.LastErrorText;
  // With two variables each target has one predictor, so the result equals that single prediction
  // wherever it exists.
  ExpectCombined(test.session, "a", {a_by_b});
  ExpectCombined(test.session, "b", {b_by_a});
  EXPECT_EQ(test.session.OutputHTML, before) << "the inner estimations write nothing";
}

TEST(Impute, ThreeVariablesAverageByRSquared) {
  TestSession test;
  const Columns table = RelatedVariables();
  SetTable(test.session, table);
  test.Run("$bbc false");
  const Reference a_by_b = Predict(test.session, "a", "b"), a_by_c = Predict(test.session, "a", "c");
  const Reference b_by_a = Predict(test.session, "b", "a"), b_by_c = Predict(test.session, "b", "c");
  const Reference c_by_a = Predict(test.session, "c", "a"), c_by_b = Predict(test.session, "c", "b");
  test.Run("vdrop reference");

  test.Run("impute a b c");
  EXPECT_EQ(test.session.Result.LastError, 0) << test.session.Result.LastErrorText;
  ExpectCombined(test.session, "a", {a_by_b, a_by_c});
  ExpectCombined(test.session, "b", {b_by_a, b_by_c});
  ExpectCombined(test.session, "c", {c_by_a, c_by_b});

  for (const auto& [name, values] : table) EXPECT_TRUE(SameValues(Column(test.session, name), values)) << name;
  EXPECT_EQ(FindVariable(test.session, "~~impute.0"), -1);
  EXPECT_EQ(FindVariable(test.session, "~~impute.1"), -1);
  // The three inputs plus ~x.impute and ~x.impute.count for each of them give 3 + 2 * 3 = 9.
  EXPECT_EQ(test.session.Table.VarCount(), 9) << "a, b, c and two results for each";
  const std::vector<std::string> last_model = {"c", "b"};
  // The last pair estimated is c predicted by b, and that model is left in the session.
  EXPECT_EQ(test.session.Model.ModelVarNames, last_model) << "the last model estimated stays";
}

TEST(Impute, RestoresTheStatementAndTheOutputSwitch) {
  for (const bool quiet : {false, true}) {
    TestSession test;
    SetTable(test.session, RelatedVariables());
    test.Run(std::string("$bbc false\n$norep ") + (quiet ? "true" : "false"));
    test.Run("impute a nosuch b");
    const std::vector<std::string> statement = {"impute", "a", "nosuch", "b"};
    // Args holds the typed statement again, even though the inner runs replace it with model and
    // estimate words.
    EXPECT_EQ(test.session.Args, statement);
    // SuppressOutput returns to whatever $norep set, on or off, rather than to a fixed value.
    EXPECT_EQ(test.session.SuppressOutput, quiet);
    EXPECT_FALSE(test.session.SkipBootstrap);
    EXPECT_NE(FindVariable(test.session, "~a.impute"), -1) << "unknown names are skipped";
    EXPECT_EQ(FindVariable(test.session, "~nosuch.impute"), -1);
  }
}

TEST(Impute, AnAbortedModelContributesNothing) {
  // b is constant where c is present, so the model of b on c stops ("Bad variance!") without
  // predictions. The model of a on c has just filled the prediction column at the same position;
  // those values must not be read as predictions of b.
  Txlist a, b, c;
  for (int i = 0; i < 60; ++i) {
    // For i < 40, b is 0 and c is present; for i >= 40, c is missing. So wherever c exists b is
    // constant, while a still varies with c.
    const bool low = i < 40;
    a.push_back(low ? i % 2 + 1 : i % 2 + 3);
    const bool flip = i % 10 < 2;
    b.push_back(low ? 0 : ((i % 2 == 0) != flip ? 1 : 2));
    const double level = (a.back() - 1) * 2 + (i % 3 == 0 ? 1 : 0);
    c.push_back(low ? (i % 7 == 0 ? 3 - level : level) : NaN);
  }
  TestSession test;
  SetTable(test.session, {{"a", a}, {"b", b}, {"c", c}});
  test.Run("$bbc false");
  const Reference a_by_c = Predict(test.session, "a", "c");
  const Reference b_by_a = Predict(test.session, "b", "a");
  const Reference b_by_c = Predict(test.session, "b", "c");
  ASSERT_EQ(a_by_c.prediction.size(), 60u) << "the fixture must leave predictions at b's position of c";
  ASSERT_EQ(b_by_a.prediction.size(), 60u) << "and predict b from a";
  // An aborted model gives NaN R²P, and with its prediction column dropped beforehand Column
  // returns nothing.
  ASSERT_TRUE(std::isnan(b_by_c.r2p)) << "and make the model of b on c abort";
  ASSERT_TRUE(b_by_c.prediction.empty());
  test.Run("vdrop reference");

  test.Run("impute a b c");
  // Only the prediction from a counts for b; the model of b on c contributes neither a value nor a
  // count.
  ExpectCombined(test.session, "b", {b_by_a});
}

TEST(Impute, Errors) {
  // Every case gets the same message. Too few words give code 1, and a list with only one known
  // variable gives code 2.
  const std::tuple<std::string, int> cases[] = {{"impute", 1}, {"impute a", 1}, {"impute a nosuch", 2}};
  for (const auto& [statement, code] : cases) {
    TestSession test;
    SetTable(test.session, RelatedVariables());
    test.Run(statement);
    EXPECT_EQ(test.session.Result.LastError, code) << statement;
    EXPECT_EQ(test.session.Result.LastErrorText, "[IMPUTE] Model-based imputation requires 2 variables minimum.")
        << statement;
    // A failing statement adds no columns, so the table keeps its three variables.
    EXPECT_EQ(test.session.Table.VarCount(), 3) << statement << ": nothing is created";
  }
}

}  // namespace
