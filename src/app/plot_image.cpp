#include "app/plot_image.h"

#include <QChartView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "app/plot_chart.h"
#include "platform/plot_spec.h"

bool SaveChartPng(QChartView& view, const QString& path) {
  constexpr qreal kScale = 2.0;
  QImage image(view.size() * kScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kScale);
  image.fill(view.palette().color(QPalette::Window));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // QWidget::render, not the view's own: it lays out a view that was never shown and keeps the
  // image's scale.
  view.QWidget::render(&painter);
  painter.end();
  return image.save(path, "PNG");
}

bool SaveChartSvg(QChartView& view, const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(view.size());
  svg.setViewBox(QRect(QPoint(0, 0), view.size()));
  svg.setTitle(kPlotCaption);
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  // QWidget::render, not the view's own: it lays out a view that was never shown and keeps the
  // image's scale.
  view.QWidget::render(&painter);
  return painter.end();
}

bool RenderPlotPng(const PlotSpec& spec, const QString& path) {
  QChartView view(BuildPlotChart(spec));
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(kPlotWindowSize);
  return SaveChartPng(view, path);
}
