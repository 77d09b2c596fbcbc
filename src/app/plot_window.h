#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>

struct PlotSpec;

// Opens and shows a new top-level plot window drawing `spec`. The window has no owner and
// deletes itself when closed; its context menu saves the chart as PNG or SVG. Each new window
// stands offset from the last one still open, so that none hides the one before.
QWidget* OpenPlotWindow(const PlotSpec& spec);

// Where a plot window of `size` opens on a screen whose free area is `screen`: at the first
// position when no plot window is open, else one step down and right of `last`; back at the
// free area's top left once the next step would leave it, and never off it.
QPoint CascadePosition(std::optional<QPoint> last, QSize size, QRect screen);

// Closes every plot window still open.
void CloseAllPlotWindows();
