// scatterplot and histoplot as a script meets them: what each statement hands to the window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plots/plot_colors.h"
#include "test_session.h"
#include "workspace/registry.h"

namespace {

// NaN stands for a missing observation; kInf checks that infinite values are treated apart from
// ordinary ones.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Adds a column; every column of one test has the same length.
void AddColumn(TestSession& test, const std::string& name, const Txlist& values) {
  // Each call overwrites the observation count with its own column's length, so columns of unequal
  // length in one test would disagree with ObsCount.
  test.session.Table.ObsCount = static_cast<int>(values.size());
  const int v = AddVariable(test.session, name);
  test.session.Table.Data[v] = values;
}

// NaN never equals itself, so plain == would fail wherever a missing value is passed on as
// expected.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(Scatterplot, PointsPerObservationWithMissingValuesPassedOn) {
  TestSession test;
  AddColumn(test, "a", {1.0, kNan, 3.0});
  AddColumn(test, "b", {4.0, 5.0, kNan});
  // The column is named "a" but the statement says "A" and no error is written, so the lookup
  // ignores case.
  test.Run("scatterplot A b");
  EXPECT_EQ(test.Output(), "");
  ASSERT_EQ(test.window.plots.size(), 1u);
  const PlotSpec& spec = test.window.plots[0];
  EXPECT_EQ(spec.title, "Plot");
  EXPECT_EQ(spec.x_title, "A");  // as typed
  EXPECT_EQ(spec.y_title, "b");
  ASSERT_EQ(spec.series.size(), 1u);
  const PlotSeries& points = spec.series[0];
  EXPECT_EQ(points.kind, PlotSeries::Kind::Points);
  EXPECT_EQ(points.color, "#008cff");
  EXPECT_EQ(points.outline_color, "#ff8c00");
  // Observations with a missing coordinate are not dropped: each of the three rows gives one
  // point, with NaN kept in the missing coordinate.
  const std::vector<std::pair<double, double>> expected = {{1.0, 4.0}, {kNan, 5.0}, {3.0, kNan}};
  ASSERT_EQ(points.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(SameValue(points.points[i].first, expected[i].first)) << i;
    EXPECT_TRUE(SameValue(points.points[i].second, expected[i].second)) << i;
  }
}

TEST(Scatterplot, SegmentOnlyWithFourNumbers) {
  struct Case {
    const char* statement;
    bool segment;
  };
  // Only four numbers after the two variables add the red line. Five numbers, or a fourth word
  // that is not a number, leave just the points, and words after the fourth number are ignored.
  // Under the separator "," the text 0,5 reads as 0.5.
  const Case cases[] = {
      {"scatterplot a b 0 0 1 1", true},
      {"scatterplot a b 0 0 1", false},
      {"scatterplot a b 0 0 1 z", false},
      {"scatterplot a b 0 0,5 1 1 ignored words", true},
      // A point is no decimal separator while the separator is ",".
      {"scatterplot a b 0 0.5 1 1", false},
  };
  for (const auto& c : cases) {
    TestSession test;
    AddColumn(test, "a", {1.0});
    AddColumn(test, "b", {2.0});
    test.Run(c.statement);
    EXPECT_EQ(test.Output(), "") << c.statement;
    ASSERT_EQ(test.window.plots.size(), 1u) << c.statement;
    const auto& series = test.window.plots[0].series;
    ASSERT_EQ(series.size(), c.segment ? 2u : 1u) << c.statement;
    if (!c.segment) continue;
    const PlotSeries& line = series[1];
    EXPECT_EQ(line.kind, PlotSeries::Kind::Line);
    EXPECT_EQ(line.color, "#ff0000");
    EXPECT_EQ(line.line_width, 4.0);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_EQ(line.points[0].first, 0.0);
    // The segment runs from (x1, y1) to (x2, y2); "0 0 1 1" gives (0, 0) and (1, 1).
    EXPECT_EQ(line.points[1], (std::pair<double, double>{1.0, 1.0}));
  }
  TestSession dot;
  AddColumn(dot, "a", {1.0});
  AddColumn(dot, "b", {2.0});
  // "$decsep ." switches the separator to a point, after which 0.5 is read as the second number.
  dot.Run("$decsep .\nscatterplot a b 0 0.5 1 1");
  ASSERT_EQ(dot.window.plots.size(), 1u);
  ASSERT_EQ(dot.window.plots[0].series.size(), 2u);
  EXPECT_EQ(dot.window.plots[0].series[1].points[0].second, 0.5);
}

TEST(Scatterplot, TwoStatementsOpenTwoWindowsOfTheirOwnData) {
  TestSession test;
  AddColumn(test, "a", {1.0, 2.0});
  AddColumn(test, "b", {3.0, 4.0});
  // The statements are separated by a newline, and each one adds its own plot rather than reusing
  // the first.
  test.Run("scatterplot a b\nscatterplot b a 0 0 1 1");
  ASSERT_EQ(test.window.plots.size(), 2u);
  EXPECT_EQ(test.window.plots[0].x_title, "a");
  EXPECT_EQ(test.window.plots[0].series.size(), 1u);
  EXPECT_EQ(test.window.plots[1].x_title, "b");
  // The second plot swaps the axes, so the first observation a = 1, b = 3 becomes the point (3,
  // 1).
  EXPECT_EQ(test.window.plots[1].series[0].points[0], (std::pair<double, double>{3.0, 1.0}));
  EXPECT_EQ(test.window.plots[1].series.size(), 2u);
}

TEST(PlotCommands, FailuresOpenNoWindow) {
  struct Case {
    const char* statement;
    const char* message;
  };
  // A missing argument gives the usage line, an unknown variable gives a short message, and in no
  // case is a plot added.
  const Case cases[] = {
      {"scatterplot a", "[SCATTERPLOT] scatterplot x_variable y_variable {x1 y1 x2 y2}"},
      {"scatterplot a nosuch 0 0 1 1", "[SCATTERPLOT]"},
      {"scatterplot nosuch a", "[SCATTERPLOT]"},
      {"histoplot", "[HISTOPLOT] histoplot variable"},
      {"histoplot nosuch", "[HISTOPLOT] The variable does not exist!"},
  };
  for (const auto& c : cases) {
    TestSession test;
    AddColumn(test, "a", {1.0});
    test.Run(c.statement);
    // Errors are written as HTML in a red font followed by a line break.
    EXPECT_EQ(test.Output(), std::string("<font color=\"red\">") + c.message + "</font><br>") << c.statement;
    EXPECT_TRUE(test.window.plots.empty()) << c.statement;
  }
  TestSession codes;
  codes.Run("scatterplot");
  // Code 1 marks a statement with too few words and code 2 an unknown variable.
  EXPECT_EQ(codes.session.Result.LastError, 1);
  codes.Run("histoplot nosuch");
  EXPECT_EQ(codes.session.Result.LastError, 2);
}

// Sturges gives 17 bins for 100 values with width 99 / 17. Each bar sits at its bin's lower edge,
// min + j * width, and its height is the total weight in the bin.
TEST(Histoplot, OneToHundredGivesSeventeenBarsAtTheLowerEdges) {
  TestSession test;
  Txlist values;
  for (int v = 1; v <= 100; ++v) values.push_back(v);
  AddColumn(test, "v", values);
  test.Run("histoplot V");
  EXPECT_EQ(test.Output(), "");
  ASSERT_EQ(test.window.plots.size(), 1u);
  const PlotSpec& spec = test.window.plots[0];
  EXPECT_EQ(spec.title, "Plot");
  EXPECT_EQ(spec.x_title, "V");
  EXPECT_EQ(spec.y_title, "density");
  ASSERT_EQ(spec.series.size(), 1u);
  const PlotSeries& bars = spec.series[0];
  EXPECT_EQ(bars.kind, PlotSeries::Kind::Bars);
  EXPECT_EQ(bars.color, "#008cff");
  EXPECT_EQ(bars.bar_width, 0.9);
  ASSERT_EQ(bars.points.size(), 17u);
  // Bin 0 spans 1 up to 1 + 99 / 17 = 6.82 and so holds the six values 1 .. 6.
  EXPECT_EQ(bars.points[0], (std::pair<double, double>{1.0, 6.0}));
  EXPECT_DOUBLE_EQ(bars.points[16].first, 1.0 + 16 * 99.0 / 17.0);
  // The maximum 100 lies on the upper edge and is counted in the last bin instead of opening an
  // eighteenth.
  EXPECT_EQ(bars.points[16].second, 6.0);  // 95 .. 100, the maximum included
}

TEST(Histoplot, OneDistinctValueGivesFourteenBarsAtTheSamePlace) {
  TestSession test;
  // Fifty equal values give Sturges 1 + 3.322 ln 50 = 13.99, rounded up to 14 bins of width 0. All
  // bars therefore stand at x = 5, and bin 0 carries all 50.
  AddColumn(test, "v", Txlist(50, 5.0));
  test.Run("histoplot v");
  ASSERT_EQ(test.window.plots.size(), 1u);
  const auto& points = test.window.plots[0].series[0].points;
  ASSERT_EQ(points.size(), 14u);
  EXPECT_EQ(points[0], (std::pair<double, double>{5.0, 50.0}));
  for (std::size_t j = 1; j < points.size(); ++j) EXPECT_EQ(points[j], (std::pair<double, double>{5.0, 0.0})) << j;
}

TEST(Histoplot, WeightsAndTheValuesLeftOut) {
  TestSession test;
  // Kept: 1 (weight 2), 1.5 (weight 0.75) and 6 (weight 0.5). Left out: weights 0, negative
  // and missing, a missing and an infinite value.
  AddColumn(test, "x", {1.0, 2.0, 3.0, 4.0, kNan, 1.5, 6.0, kInf});
  AddColumn(test, "w", {2.0, 0.0, -1.0, kNan, 1.0, 0.75, 0.5, 1.0});
  // weightby W names the weight column, found despite the case.
  test.Run("weightby W\nhistoplot x");
  ASSERT_EQ(test.window.plots.size(), 1u);
  const auto& points = test.window.plots[0].series[0].points;
  // Three kept values: five bins of width 1 from 1.
  const std::vector<std::pair<double, double>> expected = {{1, 2.75}, {2, 0}, {3, 0}, {4, 0}, {5, 0.5}};
  EXPECT_EQ(points, expected);

  // Unweighted, the same column keeps 1 .. 4, 1.5 and 6 with weight 1 each.
  test.Run("weightby\nhistoplot x");
  // weightby without a name clears the weights, so each finite value counts once: 1, 2, 3, 4, 1.5
  // and 6 sum to 6.
  ASSERT_EQ(test.window.plots.size(), 2u);
  double total = 0.0;
  for (const auto& [x, height] : test.window.plots[1].series[0].points) total += height;
  EXPECT_EQ(total, 6.0);
}

TEST(Histoplot, NothingToShowOpensNoWindowAndReportsNothing) {
  TestSession test;
  AddColumn(test, "x", {kNan, kInf, -kInf});
  // No finite value is left, so no plot is added, yet nothing is reported as an error.
  test.Run("histoplot x");
  EXPECT_EQ(test.Output(), "");
  EXPECT_TRUE(test.window.plots.empty());
}

}  // namespace
