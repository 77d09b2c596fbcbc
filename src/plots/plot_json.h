#pragma once

#include <string>

#include "platform/plot_spec.h"

// The batch-mode description of a plot: {"title", "x_title", "y_title", "series": [{"kind",
// "color", "points": [[x, y], ...]}]}. Missing values are null; so are infinities, which JSON
// cannot write.
std::string PlotJson(const PlotSpec& spec);
