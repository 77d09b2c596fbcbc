#pragma once

class QWidget;
struct PlotSpec;

// Opens and shows a new top-level plot window drawing `spec`. The window has no owner and
// deletes itself when closed; its context menu saves the chart as PNG or SVG.
QWidget* OpenPlotWindow(const PlotSpec& spec);
