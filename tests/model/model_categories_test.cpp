#include "model/model_categories.h"

#include <gtest/gtest.h>

#include <cmath>

#include "session/session.h"
#include "test_session.h"

namespace {

// Weighted sums per listed value, in case order, with few categories (looked up in the list) and
// with many (hashed): a repeated list value gets the sum of its value again, a value no case has
// and NaN get 0, and 0 and -0 are one value.
TEST(ModelCategoriesTest, ModelFrequenciesSumTheWeightsOfEachListedValue) {
  for (int extra : {0, 20}) {
    TestSession test;
    ModelState& model = test.session.Model;
    Txlist y{2, -0.0, 2, 0.0, 5, 2};
    Txlist w{1, 2, 3, 4, 5, 6.5};
    TTSF list{{0.0, 0.0}, {2, 0.0}, {5, 0.0}, {5, 0.0}, {7, 0.0}, {std::nan(""), 0.0}};
    Txlist expected{6, 10.5, 5, 5, 0, 0};
    // Many-valued: further cases of weight 0.25 each with a value of their own.
    for (int v = 0; v < extra; ++v) {
      y.push_back(100 + v);
      w.push_back(0.25);
      list.push_back({100.0 + v, 0.0});
      expected.push_back(0.25);
    }
    model.ModelData = {y};
    model.ModelWeights = w;
    model.ModelObsCount = static_cast<int>(y.size());
    const TTSF table = ModelFrequencies(test.session, list, 0);
    ASSERT_EQ(table.size(), list.size()) << extra;
    for (std::size_t k = 0; k < list.size(); ++k) {
      EXPECT_TRUE(table[k].Value == list[k].Value || std::isnan(list[k].Value)) << extra << ", entry " << k;
      EXPECT_EQ(table[k].Count, expected[k]) << extra << ", entry " << k;
    }
  }
}

}  // namespace
