#pragma once

#include <optional>
#include <string>

#include "platform/plot_spec.h"
#include "session/types.h"

class WindowServices;
struct Session;

// The histogram of x with case weights w (a w of another length weighs every value 1). Keeps the
// values that are finite and have a weight above 0; nothing when none is kept.
std::optional<PlotSpec> HistogramPlot(const Txlist& x, const Txlist& w, const std::string& x_title,
                                      const std::string& y_title);

// Shows the histogram in a new plot window; a histogram with nothing to show opens none.
// Returns whether a window was opened.
bool DrawHistogram(WindowServices& window, const Txlist& x, const Txlist& w, const std::string& x_title,
                   const std::string& y_title);

// histoplot v
void HistoplotCommand(Session& session);
