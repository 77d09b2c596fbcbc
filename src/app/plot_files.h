#pragma once

#include <string>
#include <vector>

#include "platform/plot_spec.h"

// Batch mode's plot files: plot-<k>.png (the chart rendered offscreen) and plot-<k>.json for
// every plot, k = 1, 2, ... in order of opening. Creates `dir` when missing. Writes a line with
// the system's reason to standard error for a folder it cannot create or every file it cannot
// write, and then returns false.
bool WritePlotFiles(const std::string& dir, const std::vector<PlotSpec>& plots);
