/*
 * Checks scale against values built independently: each item is standardised with its (weighted)
 * mean and SD, multiplied by its mean absolute symmetrised ordinal correlation with the other
 * items, and the products are summed per case. Correlation gets those correlations from quick
 * model and estimate runs in the same session. scale runs such estimations itself, so the tests
 * also check which state it restores and which model it leaves.
 */
#include "prep/scale.h"

#include <gtest/gtest.h>

#include "model/estimate_driver.h"
#include "model/model_command.h"
#include "model/moments.h"
#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

// Four related ordinal items over 60 cases, one of them reversed and one with gaps.
Columns Items() {
  Txlist a, b, c, d, w;
  for (int i = 0; i < 60; ++i) {
    // a is base + 1, so 1 to 4; b is base nudged up one on every seventh case, wrapped by % 4,
    // then times 10.
    const int base = i % 4;
    a.push_back(base + 1);
    b.push_back(((base + (i % 7 == 0 ? 1 : 0)) % 4) * 10);
    // c falls as base rises and is missing on cases 5, 11, 17 and so on.
    c.push_back(i % 6 == 5 ? NaN : 100 - ((base + (i % 5 == 0 ? 3 : 0)) % 4));
    // 7 % 4 is 3, so d is (3 * i) % 4: 3, 2, 1 for i = 1, 2, 3, while a gives 2, 3, 4.
    d.push_back((i * 7) % 4);
    w.push_back(0.5 + (i % 3) * 0.5);
  }
  return {{"a", a}, {"b", b}, {"c", c}, {"d", d}, {"w", w}};
}

// The ordinal correlation of y with x from a direct quick estimation.
double Correlation(Session& session, const std::string& y, const std::string& x) {
  // Quiet and without bootstrap; both flags are restored for the commands that follow.
  session.SkipBootstrap = true;
  session.SuppressOutput = true;
  RunModel(session, {"m", y, x});
  RunEstimate(session, {"e"});
  session.SkipBootstrap = false;
  session.SuppressOutput = false;
  const double first = session.Results.LastEstimates.front();
  // The magnitude is sqrt(LastR2P), signed by the first estimate; a zero estimate gives 0, and a
  // NaN below counts as no correlation.
  const double value = std::sqrt(session.Results.LastR2P) * (first > 0 ? 1.0 : (first < 0 ? -1.0 : 0.0));
  return std::isnan(value) ? 0.0 : value;
}

TEST(Scale, WeightsTheStandardisedItemsByTheirMeanAbsoluteCorrelation) {
  const std::vector<std::string> items = {"a", "b", "c", "d"};
  for (const char* weight : {static_cast<const char*>(nullptr), "w"}) {
    TestSession test;
    SetTable(test.session, Items());
    test.Run("$bbc false");
    if (weight != nullptr) WeightBy(test.session, weight);

    // Expected: pairwise correlations from direct estimations, symmetrised; item weight = mean
    // absolute correlation with the other items.
    const std::size_t k = items.size();
    TVal r(k, Txlist(k, 0.0));
    for (std::size_t i = 0; i < k; ++i)
      for (std::size_t j = 0; j < k; ++j)
        if (i != j) r[i][j] = Correlation(test.session, items[i], items[j]);
    Txlist item_weight(k, 0.0);
    for (std::size_t i = 0; i < k; ++i) {
      for (std::size_t j = 0; j < k; ++j)
        if (i != j) item_weight[i] += std::fabs((r[i][j] + r[j][i]) / 2.0) / 3.0;
      EXPECT_GT(item_weight[i], 0.0) << items[i];
    }
    const Txlist weights = weight != nullptr ? Column(test.session, weight) : Txlist{};
    Txlist expected(60, 0.0);
    for (std::size_t i = 0; i < k; ++i) {
      const Txlist& x = Column(test.session, items[i]);
      const double mean = WeightedMean(x, weights), sd = WeightedSD(x, weights);
      // A missing x[j] leaves expected[j] NaN, as scale leaves its output missing wherever an item
      // is.
      for (std::size_t j = 0; j < 60; ++j) expected[j] += (x[j] - mean) / sd * item_weight[i];
    }

    // The unknown name is dropped, so the matrix is 4 by 4.
    const TVal matrix = OrdinalCorrelationMatrix(test.session, {"a", "nosuch", "b", "c", "d"});
    ASSERT_EQ(matrix.size(), k);
    for (std::size_t i = 0; i < k; ++i) {
      EXPECT_EQ(matrix[i][i], 0.0);
      for (std::size_t j = 0; j < k; ++j) EXPECT_DOUBLE_EQ(matrix[i][j], (r[i][j] + r[j][i]) / 2.0) << i << ", " << j;
    }

    // scale runs estimations inside yet must add no output.
    const std::string before = test.session.OutputHTML;
    test.Run("scale s a b c d");
    EXPECT_EQ(test.session.Result.LastError, 0) << test.session.Result.LastErrorText;
    EXPECT_TRUE(SameValues(Column(test.session, "s"), expected, 1e-12)) << Show(Column(test.session, "s"));
    EXPECT_TRUE(std::isnan(Column(test.session, "s")[5])) << "missing where an item is missing";
    EXPECT_EQ(test.session.OutputHTML, before) << "scale writes nothing";
    const std::vector<std::string> last_pair = {"d", "c"};
    EXPECT_EQ(test.session.Model.ModelVarNames, last_pair);
    EXPECT_FALSE(test.session.SuppressOutput);
    EXPECT_FALSE(test.session.SkipBootstrap);
    const std::vector<std::string> statement = {"scale", "s", "a", "b", "c", "d"};
    EXPECT_EQ(test.session.Args, statement);
  }
}

TEST(Scale, FewerThanTwoItems) {
  TestSession test;
  SetTable(test.session, Items());
  // With one known item left no correlation is run, yet the output appears, all missing.
  test.Run("scale s a nosuch");
  EXPECT_EQ(test.session.Result.LastError, 0);
  EXPECT_TRUE(SameValues(Column(test.session, "s"), Txlist(60, NaN))) << "only the output is created";
  EXPECT_TRUE(test.session.Model.ModelVarNames.empty()) << "no model was run";
  EXPECT_TRUE(OrdinalCorrelationMatrix(test.session, {"a", "nosuch"}).empty());

  // No second name at all is a syntax error, code 1.
  test.Run("scale s a");
  EXPECT_EQ(test.session.Result.LastError, 1);
  EXPECT_EQ(test.session.Result.LastErrorText, "[SCALE] scale variable_output variable_input_list");
}

TEST(Scale, AnItemNamedLikeTheOutputReadsAsMissing) {
  TestSession test;
  SetTable(test.session, Items());
  // The output a replaces the item a before the items are read.
  test.Run("$bbc false\nscale a a b");
  EXPECT_TRUE(SameValues(Column(test.session, "a"), Txlist(60, NaN)));
  // The inner estimations on an empty item fail; their error is reported after scale.
  EXPECT_EQ(test.session.Result.LastErrorText, "[ESTIMATE] faulty model!");
  EXPECT_EQ(test.Output(), "<font color=\"red\">[ESTIMATE] faulty model!</font><br>");
}

}  // namespace
