/*
 * Tests xlc, which sorts the complete cases into density classes and writes a class number stub
 * plus a 0/1 dummy for each class holding at least 5 % of the weight. ReferenceClasses and
 * ReferenceStub spell the computation out with the full list of pair distances: inputs
 * standardised, distance the sum of absolute differences, radius the q-quantile of those
 * distances, centres the lowest-scoring unassigned cases, and each case assigned to its nearest
 * centre within the radius. Random data then compare them with DensityClasses under several thread
 * counts and candidate limits, with FindPairQuantile, and with the xlc command itself.
 */
#include "prep/xlc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "model/moments.h"
#include "model/order_statistics.h"
#include "platform/row_workers.h"
#include "prep/case_distances.h"
#include "prep/density_classes.h"
#include "prep/pair_quantile.h"
#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

TEST(Xlc, DensityClasses) {
  const Txlist two_groups = {0, 0, 0, 10, 10, 10};
  // Each case gives its columns, a weight variable or nullptr, the statement and the expected
  // columns, where an empty list matches a column that was not created. /Q:0.2 under the comma
  // separator gives the same single class as no option. With three groups and /Q:0 the radius is
  // 0, and the two groups of four tie on score, so the earlier group takes number 2.
  RunTableCases({
      // The radius is the 0.2-quantile of the 15 pairwise distances: 6 are 0, so r = 0 and each
      // group is a class of its own.
      {"two clear groups with /Q:0,2",
       {{"a", two_groups}},
       nullptr,
       "xlc k a /Q:0,2",
       {{"k", {1, 1, 1, 2, 2, 2}}, {"k.1", {1, 1, 1, 0, 0, 0}}, {"k.2", {0, 0, 0, 1, 1, 1}}}},
      {"the option in lower case, before the inputs",
       {{"a", two_groups}},
       nullptr,
       "xlc k /q:0,2 a",
       {{"k", {1, 1, 1, 2, 2, 2}}, {"k.2", {0, 0, 0, 1, 1, 1}}}},
      // With q = 0.5 the radius is the distance between the groups: one class.
      {"the median radius",
       {{"a", two_groups}},
       nullptr,
       "xlc k a",
       {{"k", {1, 1, 1, 1, 1, 1}}, {"k.1", {1, 1, 1, 1, 1, 1}}, {"k.2", {}}}},
      {"a point is no decimal mark under the comma",
       {{"a", two_groups}},
       nullptr,
       "xlc k a /Q:0.2",
       {{"k", {1, 1, 1, 1, 1, 1}}, {"k.2", {}}}},
      {"unknown inputs are skipped",
       {{"a", two_groups}},
       nullptr,
       "xlc k nosuch a /Q:0,2",
       {{"k", {1, 1, 1, 2, 2, 2}}}},
      // Incomplete cases stay out and are missing in every output.
      {"missing input values",
       {{"a", {0, 0, NaN, 0, 10, 10, 10, 10}}, {"b", {1, 1, 1, 1, 1, 1, 1, NaN}}},
       nullptr,
       "xlc k a b /Q:0,2",
       {{"k", {1, 1, NaN, 1, 2, 2, 2, NaN}},
        {"k.1", {1, 1, NaN, 1, 0, 0, 0, NaN}},
        {"k.2", {0, 0, NaN, 0, 1, 1, 1, NaN}}}},
      // Centres are sought only while more than two cases are unassigned.
      {"two cases left over",
       {{"a", {0, 0, 0, 10, 10}}},
       nullptr,
       "xlc k a /Q:0,2",
       {{"k", {1, 1, 1, 0, 0}}, {"k.1", {1, 1, 1, 0, 0}}, {"k.2", {}}}},
      // Class 2 holds 3 of 303 weight units, below 5 %: no dummy, and its cases keep 0. A missing
      // weight excludes the case.
      {"a light class",
       {{"a", {0, 0, 0, 10, 10, 10, 10}}, {"w", {100, 100, 100, 1, 1, 1, NaN}}},
       "w",
       "xlc k a /Q:0,2",
       {{"k", {1, 1, 1, 0, 0, 0, NaN}}, {"k.1", {1, 1, 1, 0, 0, 0, NaN}}, {"k.2", {}}}},
      // Three groups on the line; the middle one is densest and becomes class 1.
      {"three groups",
       {{"a", {0, 0, 0, 0, 5, 5, 5, 5, 5, 20, 20, 20, 20}}},
       nullptr,
       "xlc c a /Q:0",
       {{"c", {2, 2, 2, 2, 1, 1, 1, 1, 1, 3, 3, 3, 3}}}},
  });
}

TEST(Xlc, AnInputWithoutSpreadDoesNotSeparateCases) {
  TestSession test;
  SetTable(test.session, {{"a", {0, 0, 0, 10, 10, 10}}, {"flat", {3, 3, 3, 3, 3, 3}}});
  // flat has standard deviation 0, so its standardised values are all 0 and add nothing to any
  // distance.
  test.Run("xlc k a flat /Q:0,2");
  EXPECT_TRUE(SameValues(Column(test.session, "k"), {1, 1, 1, 2, 2, 2})) << Show(Column(test.session, "k"));
}

TEST(Xlc, Errors) {
  // Code 1 for no input, 2 when no input exists, 3 when every input value is missing; the lambda
  // finds no column written.
  ExpectErrors({{"gone", {NaN, NaN, NaN}}},
               {
                   {"xlc k", 1, "[XLC] xlc output_variable_stub input_variable_list /Q:"},
                   {"xlc k nosuch /Q:0,2", 2, "[XLC] invalid input_variable_list"},
                   {"xlc k gone", 3, "[XLC] I could not find sufficient density!"},
               },
               [](const Session& s) { EXPECT_EQ(s.Table.VarCount(), 1) << "nothing is written"; });
}

// The pair-list computation that xlc used to run: every distance of distinct pairs in one list,
// its quantile by Quantile, then the same scores, centres and assignment.
std::vector<int> ReferenceClasses(const std::vector<double>& z, std::size_t inputs, double q) {
  // z holds n rows of `inputs` standardised values each, one row after another.
  const std::size_t n = z.size() / inputs;
  auto distance = [&](std::size_t a, std::size_t b) {
    double sum = 0.0;
    for (std::size_t j = 0; j < inputs; ++j) sum += std::fabs(z[a * inputs + j] - z[b * inputs + j]);
    return sum;
  };
  Txlist pairs;
  double max_distance = 0.0;
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b) {
      pairs.push_back(distance(a, b));
      max_distance = std::max(max_distance, pairs.back());
    }
  // The radius r is the q-quantile of all n(n-1)/2 distances of distinct pairs; max_distance is
  // the largest of them.
  const double r = Quantile(pairs, q, false);
  std::vector<double> score(n, 0.0);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b) {
      const double d = a == b ? 0.0 : distance(a, b);
      // A case's score sums its distances within r and charges max_distance for each farther case,
      // so a low score means many close neighbours.
      score[a] += d <= r ? d : max_distance;
    }
  std::vector<int> label(n, 0);
  std::vector<std::size_t> centres;
  auto densest_unassigned = [&] {
    std::size_t best = n;
    for (std::size_t a = 0; a < n; ++a)
      if (label[a] == 0 && (best == n || score[a] < score[best])) best = a;
    return best;
  };
  auto assign = [&](std::size_t centre, int number) {
    std::size_t joined = 0;
    for (std::size_t b = 0; b < n; ++b)
      if (label[b] == 0 && distance(centre, b) <= r) label[b] = number, ++joined;
    return joined;
  };
  // With no cases densest_unassigned would return n, so nothing is sought.
  if (n > 0) {
    centres.push_back(densest_unassigned());
    assign(centres[0], 1);
    // Centres are added while more than two cases are unassigned; a centre that gathers no case
    // ends the search.
    while (std::count(label.begin(), label.end(), 0) > 2) {
      const std::size_t next = densest_unassigned();
      if (assign(next, static_cast<int>(centres.size()) + 1) == 0) break;
      centres.push_back(next);
    }
  }
  std::vector<int> result(n, 0);
  std::vector<double> nearest(n, 0.0);
  // Final labels ignore the labels from the search: each case goes to the nearest centre within r,
  // and on equal distances the earlier centre keeps it.
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t k = 0; k < centres.size(); ++k) {
      const double d = distance(centres[k], a);
      if (d <= r && (result[a] == 0 || d < nearest[a])) result[a] = static_cast<int>(k) + 1, nearest[a] = d;
    }
  return result;
}

// n cases of three inputs; `levels` > 0 draws whole numbers 0 .. levels-1, so that many
// distances tie, else normal values.
std::vector<double> RandomCases(std::size_t n, int levels, unsigned seed) {
  // A fixed seed per call makes every run draw the same cases.
  std::mt19937 generator(seed);
  std::normal_distribution<double> normal;
  std::vector<double> z(n * 3);
  for (double& v : z)
    v = levels > 0 ? static_cast<double>(generator() % static_cast<unsigned>(levels)) : normal(generator);
  return z;
}

TEST(Xlc, SameClassesAsThePairList) {
  // The candidate limits force the radius search through every stage: collecting the last
  // range at once, narrowing to single values, and narrowing further than a handful.
  const struct {
    int threads;
    std::size_t candidate_limit;
  } runs[] = {{1, 0}, {2, 1}, {3, 7}};
  // Sizes run from 1, with no pair at all, to 700, each with normal values and two kinds of tied
  // values, and quantiles from 0 to 1.
  for (const std::size_t n : {1u, 2u, 3u, 7u, 40u, 257u, 700u})
    for (const int levels : {0, 3, 6})
      for (const double q : {0.0, 0.05, 0.2, 0.5, 1.0}) {
        // The seed depends on n and levels, so each combination has its own data.
        const std::vector<double> z = RandomCases(n, levels, static_cast<unsigned>(n * 10 + levels));
        const std::vector<int> expected = ReferenceClasses(z, 3, q);
        for (const auto& run : runs) {
          DensityOptions options;
          options.threads = run.threads;
          options.candidate_limit = run.candidate_limit;
          EXPECT_EQ(DensityClasses(z, 3, q, options), expected)
              << "n = " << n << ", levels = " << levels << ", q = " << q << ", threads = " << run.threads;
        }
      }
}

TEST(Xlc, RadiusIsTheQuantileOfThePairDistances) {
  // Classes can agree while the radius differs by a little; compare the radius itself.
  RowWorkers workers(2);
  for (const std::size_t n : {2u, 3u, 5u, 16u, 101u})
    for (const int levels : {0, 2, 5}) {
      const std::vector<double> z = RandomCases(n, levels, 7);
      Txlist pairs;
      double max_distance = 0.0;
      for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
          double d = 0.0;
          for (std::size_t j = 0; j < 3; ++j) d += std::fabs(z[a * 3 + j] - z[b * 3 + j]);
          pairs.push_back(d);
          max_distance = std::max(max_distance, d);
        }
      // Built once per data set and shared by every p and limit.
      const CaseDistances distances(z, 3);
      for (const double p : {0.0, 0.1, 0.25, 0.5, 0.7, 0.99, 1.0, -0.1, 1.1})
        for (const std::size_t limit : {std::size_t{0}, std::size_t{2}, std::size_t{1} << 20}) {
          const PairQuantile found = FindPairQuantile(distances, p, workers, limit, [](double) {});
          const double expected = Quantile(pairs, p, false);
          EXPECT_TRUE(SameValues({found.Value, found.MaxDistance}, {expected, max_distance}))
              << "n = " << n << ", levels = " << levels << ", p = " << p << ", limit = " << limit << ": " << found.Value
              << " instead of " << expected;
        }
    }
}

// The stub that the pair-list xlc wrote for inputs `names`, weights w (empty: unweighted).
Txlist ReferenceStub(const Session& session, const std::vector<std::string>& names, const std::string& weight,
                     double q) {
  const int obs = session.Table.ObsCount;
  std::vector<int> kept;
  Txlist weights;
  // A case is kept only when its weight, 1 when unweighted, and every input are present.
  for (int i = 0; i < obs; ++i) {
    const double w = weight.empty() ? 1.0 : Column(session, weight)[static_cast<std::size_t>(i)];
    bool complete = !std::isnan(w);
    for (const auto& name : names)
      complete = complete && !std::isnan(Column(session, name)[static_cast<std::size_t>(i)]);
    if (complete) kept.push_back(i), weights.push_back(w);
  }
  const std::size_t n = kept.size(), d = names.size();
  std::vector<double> z(n * d, 0.0);
  for (std::size_t j = 0; j < d; ++j) {
    Txlist column;
    for (const int i : kept) column.push_back(Column(session, names[j])[static_cast<std::size_t>(i)]);
    const double mean = WeightedMean(column, weights), sd = WeightedSD(column, weights);
    // An input with zero or non-finite spread keeps 0 in every row, so it separates no cases.
    if (sd > 0.0 && std::isfinite(sd))
      for (std::size_t a = 0; a < n; ++a) z[a * d + j] = (column[a] - mean) / sd;
  }
  const std::vector<int> label = ReferenceClasses(z, d, q);
  std::map<int, double> class_weight;
  double total = 0.0;
  for (std::size_t a = 0; a < n; ++a)
    if (label[a] != 0) class_weight[label[a]] += weights[a], total += weights[a];
  Txlist stub(static_cast<std::size_t>(obs), NaN);
  for (std::size_t a = 0; a < n; ++a)
    stub[static_cast<std::size_t>(kept[a])] = label[a] != 0 && class_weight[label[a]] / total >= 0.05 ? label[a] : 0;
  return stub;
}

TEST(Xlc, WeightedCasesWithMissingValuesAsThePairList) {
  for (const int obs : {9, 120, 600}) {
    std::mt19937 generator(static_cast<unsigned>(obs));
    Columns columns = {{"a", {}}, {"b", {}}, {"c", {}}, {"w", {}}};
    for (int i = 0; i < obs; ++i) {
      // About one value in 13 is missing; the rest are whole numbers below levels.
      auto value = [&](int levels) { return generator() % 13 == 0 ? NaN : static_cast<double>(generator() % levels); };
      columns[0].second.push_back(value(4));
      columns[1].second.push_back(value(7));
      // ldexp by -29 scales a 32-bit draw into the range 0 to 8, giving c continuous values.
      columns[2].second.push_back(generator() % 11 == 0 ? NaN : std::ldexp(static_cast<double>(generator()), -29));
      // Weights run from 0.5 to 3.5 and are missing about one time in 17.
      columns[3].second.push_back(generator() % 17 == 0 ? NaN : 0.5 + static_cast<double>(generator() % 4));
    }
    for (const char* weight : {"", "w"})
      for (const auto& [option, q] : {std::pair{"/Q:0,3", 0.3}, std::pair{"/Q:0,5", 0.5}, std::pair{"/Q:0,05", 0.05}}) {
        TestSession test;
        SetTable(test.session, columns);
        if (*weight != '\0') WeightBy(test.session, weight);
        // The option is written with the comma, matching q.
        test.Run(std::string("xlc k a b c ") + option);
        const Txlist expected = ReferenceStub(test.session, {"a", "b", "c"}, weight, q);
        EXPECT_TRUE(SameValues(Column(test.session, "k"), expected))
            << obs << " observations, weight '" << weight << "', " << option << "\n"
            << Show(Column(test.session, "k")) << "\ninstead of\n"
            << Show(expected);
      }
  }
}

}  // namespace
