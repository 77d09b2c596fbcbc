/*
 * Tests PlotJson, which writes a PlotSpec as one line of JSON. The titles come first, then each
 * series in order with its kind, its color and its points as [x, y] pairs. NaN and infinite
 * coordinates are written as null, numbers take their shortest form with exponents such as 1e+21,
 * and titles use JSON escapes.
 */
#include "plots/plot_json.h"

#include <gtest/gtest.h>

#include <limits>

#include "sample_plots.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlotJson, SeriesInOrderWithMissingValuesAsNull) {
  PlotSpec spec = PointsUnderADiagonal({{1.0, 4.0}, {kNan, 5.0}, {0.1, -kInf}, {-2.5e-300, 1e21}});
  // A series with no points is written as an empty array; the outline color and the line and bar
  // widths do not appear in the expected text.
  spec.series.push_back({PlotSeries::Kind::Bars, "#008cff", "", 1.0, 0.9, {}});
  EXPECT_EQ(PlotJson(spec),
            "{\"title\": \"Plot\", \"x_title\": \"a\", \"y_title\": \"b\", \"series\": ["
            "{\"kind\": \"points\", \"color\": \"#008cff\", \"points\": "
            "[[1, 4], [null, 5], [0.1, null], [-2.5e-300, 1e+21]]}, "
            "{\"kind\": \"line\", \"color\": \"#ff0000\", \"points\": [[0, 0], [1, 1]]}, "
            "{\"kind\": \"bars\", \"color\": \"#008cff\", \"points\": []}]}\n");
}

TEST(PlotJson, TitlesAreEscaped) {
  PlotSpec spec;
  spec.title = "Plot";
  // Axis titles are words as typed: quotes, backslashes and tabs may be among them.
  spec.x_title = "\"a b\"";
  spec.y_title = "c\\d\te";
  EXPECT_EQ(PlotJson(spec),
            "{\"title\": \"Plot\", \"x_title\": \"\\\"a b\\\"\", \"y_title\": \"c\\\\d\\u0009e\", \"series\": []}\n");
}

}  // namespace
