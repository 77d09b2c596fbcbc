#pragma once

#include <utility>
#include <vector>

#include "platform/plot_spec.h"

// "Plot" over the axes a and b: `points` as blue markers with orange outlines, and above them a
// red line 4 pixels wide from (0, 0) to (1, 1).
inline PlotSpec PointsUnderADiagonal(std::vector<std::pair<double, double>> points) {
  PlotSpec spec;
  spec.title = "Plot";
  spec.x_title = "a";
  spec.y_title = "b";
  spec.series.push_back({PlotSeries::Kind::Points, "#008cff", "#ff8c00", 1.0, 0.9, std::move(points)});
  spec.series.push_back({PlotSeries::Kind::Line, "#ff0000", "", 4.0, 0.9, {{0.0, 0.0}, {1.0, 1.0}}});
  return spec;
}
