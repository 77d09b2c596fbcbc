#pragma once

#include <QSize>

struct PlotSpec;
class QChart;

// The size of a new plot window, also used for images rendered without a window.
inline const QSize kPlotWindowSize(358, 271);

// A chart drawing `spec`: the caller takes ownership. Points that are not finite are left out
// (Qt Charts would drop them with a warning, or break on them).
QChart* BuildPlotChart(const PlotSpec& spec);
