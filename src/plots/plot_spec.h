#pragma once

#include <string>
#include <utility>
#include <vector>

// What a plot window shows, computed by the core; the window only draws it.
struct PlotSeries {
  enum class Kind { Points, Line, Bars };
  Kind kind = Kind::Points;
  std::string color;                              // "#rrggbb"
  std::vector<std::pair<double, double>> points;  // missing values stay NaN
};

struct PlotSpec {
  std::string title;
  std::string x_title;
  std::string y_title;
  std::vector<PlotSeries> series;  // in drawing order
};
