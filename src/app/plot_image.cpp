#include "app/plot_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "app/plot_chart.h"
#include "platform/plot_spec.h"

namespace {

QImage ChartImage(QChartView& view) {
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
  return image;
}

}  // namespace

bool SaveChartPng(QChartView& view, const QString& path) { return ChartImage(view).save(path, "PNG"); }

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

QByteArray PlotPng(const PlotSpec& spec) {
  QChartView view(BuildPlotChart(spec));
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(kPlotWindowSize);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ChartImage(view).save(&buffer, "PNG");
  return png;
}
