#pragma once

class QChartView;
class QString;
struct PlotSpec;

// Writes what the view shows; false when the file cannot be written.
bool SaveChartPng(QChartView& view, const QString& path);  // at twice the view's size, for sharp text
bool SaveChartSvg(QChartView& view, const QString& path);

// The chart a plot window would show, rendered without a window at the window's initial size.
bool RenderPlotPng(const PlotSpec& spec, const QString& path);
