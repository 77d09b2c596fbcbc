#pragma once

class QByteArray;
class QChartView;
class QString;
struct PlotSpec;

// Writes what the view shows; false when the file cannot be written.
bool SaveChartPng(QChartView& view, const QString& path);  // at twice the view's size, for sharp text
bool SaveChartSvg(QChartView& view, const QString& path);

// The PNG file of the chart a plot window would show, rendered without a window at the window's
// initial size; the caller writes it, so that a failure can say why.
QByteArray PlotPng(const PlotSpec& spec);
