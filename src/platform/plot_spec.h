#pragma once

#include <string>
#include <utility>
#include <vector>

// What a plot window shows, computed by the core; the window only draws it.
struct PlotSeries {
  enum class Kind { Points, Line, Bars };
  Kind kind = Kind::Points;
  std::string color;                              // "#rrggbb": marker fill, line pen or bar colour
  std::string outline_color;                      // point markers' outline; empty: as `color`
  double line_width = 1.0;                        // pen width of a line, in pixels
  double bar_width = 0.9;                         // bars: share of the spacing between bars
  std::vector<std::pair<double, double>> points;  // missing values stay NaN
};

struct PlotSpec {
  std::string title;
  std::string x_title;
  std::string y_title;
  std::vector<PlotSeries> series;  // in drawing order: later series are drawn above earlier ones
};

// The caption of every plot window.
inline constexpr const char* kPlotCaption = "Plot";
