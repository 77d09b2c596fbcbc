#include "app/plot_chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGuiApplication>
#include <QLineSeries>
#include <QPalette>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/plot_spec.h"

namespace {

struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();

  void Add(double v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

bool Finite(const std::pair<double, double>& point) {
  return std::isfinite(point.first) && std::isfinite(point.second);
}

QList<QPointF> FinitePoints(const PlotSeries& series) {
  QList<QPointF> points;
  for (const auto& point : series.points)
    if (Finite(point)) points.append(QPointF(point.first, point.second));
  return points;
}

// Bars stand at category indices 0 .. k-1; the spacing maps them onto the visible x axis. 0 when
// every bar stands at the same place (a histogram of equal values).
double BarSpacing(const PlotSeries& series) {
  if (series.points.size() < 2) return 0.0;
  const double spacing = series.points[1].first - series.points[0].first;
  return std::isfinite(spacing) && spacing > 0.0 ? spacing : 0.0;
}

double BarOrigin(const PlotSeries& series) {
  return series.points.empty() || !std::isfinite(series.points[0].first) ? 0.0 : series.points[0].first;
}

// A little room around the data, so that markers at the edges are not cut in half.
void ApplyRange(QValueAxis* axis, Range range) {
  if (range.Empty()) {
    axis->setRange(0.0, 1.0);
    return;
  }
  const double span = range.high - range.low;
  if (!std::isfinite(span)) {
    axis->setRange(range.low, range.high);
    return;
  }
  const double pad = span > 0.0 ? span * 0.05 : std::max(std::abs(range.low) * 0.1, 1.0);
  axis->setRange(range.low - pad, range.high + pad);
  axis->applyNiceNumbers();
}

// Ticks at round multiples (1, 2 or 5 times a power of ten) inside a range that stays as it is.
void RoundTicks(QValueAxis* axis) {
  const double span = axis->max() - axis->min();
  if (!(span > 0.0) || !std::isfinite(span)) return;
  const double raw = span / 5.0;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  const double step = (norm < 1.5 ? 1.0 : norm < 3.0 ? 2.0 : norm < 7.0 ? 5.0 : 10.0) * magnitude;
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0.0);
  axis->setTickInterval(step);
}

QValueAxis* NewAxis(const std::string& title) {
  auto* axis = new QValueAxis;
  axis->setTitleText(QString::fromStdString(title));
  axis->setTitleVisible(true);
  axis->setGridLineColor(Qt::gray);
  axis->setMinorGridLineVisible(false);
  axis->setLabelFormat("%g");
  return axis;
}

}  // namespace

QChart* BuildPlotChart(const PlotSpec& spec) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setBackgroundBrush(QGuiApplication::palette().color(QPalette::Window));
  chart->setBackgroundRoundness(0);

  QValueAxis* axis_x = NewAxis(spec.x_title);
  QValueAxis* axis_y = NewAxis(spec.y_title);
  chart->addAxis(axis_x, Qt::AlignBottom);
  chart->addAxis(axis_y, Qt::AlignLeft);

  Range x_range, y_range;
  struct BarAxis {
    QValueAxis* axis;
    double origin, spacing;
  };
  std::vector<BarAxis> bar_axes;

  // Qt Charts draws later series above earlier ones, so the PlotSpec's order is the drawing order.
  for (const PlotSeries& series : spec.series) {
    const QColor color(QString::fromStdString(series.color));
    switch (series.kind) {
      case PlotSeries::Kind::Points: {
        auto* points = new QScatterSeries;
        points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        points->setMarkerSize(9);
        points->setColor(color);
        points->setBorderColor(series.outline_color.empty() ? color
                                                            : QColor(QString::fromStdString(series.outline_color)));
        points->append(FinitePoints(series));
        chart->addSeries(points);
        points->attachAxis(axis_x);
        points->attachAxis(axis_y);
        for (const auto& point : series.points)
          if (Finite(point)) x_range.Add(point.first), y_range.Add(point.second);
        break;
      }
      case PlotSeries::Kind::Line: {
        auto* line = new QLineSeries;
        line->setPen(QPen(color, series.line_width, Qt::SolidLine, Qt::RoundCap));
        line->setPointsVisible(false);
        line->append(FinitePoints(series));
        chart->addSeries(line);
        line->attachAxis(axis_x);
        line->attachAxis(axis_y);
        for (const auto& point : series.points)
          if (Finite(point)) x_range.Add(point.first), y_range.Add(point.second);
        break;
      }
      case PlotSeries::Kind::Bars: {
        auto* set = new QBarSet(QString());
        set->setColor(color);
        set->setPen(Qt::NoPen);  // an outline would close the gaps between the bars
        for (const auto& point : series.points) set->append(std::isfinite(point.second) ? point.second : 0.0);
        auto* bars = new QBarSeries;
        bars->setBarWidth(series.bar_width);
        bars->append(set);
        chart->addSeries(bars);
        // The bars sit at indices on a hidden axis; the visible one shows their x values.
        auto* index_axis = new QValueAxis;
        index_axis->setVisible(false);
        chart->addAxis(index_axis, Qt::AlignBottom);
        bars->attachAxis(index_axis);
        bars->attachAxis(axis_y);
        const double origin = BarOrigin(series), spacing = BarSpacing(series);
        if (spacing > 0.0) {
          const auto k = static_cast<double>(series.points.size());
          x_range.Add(origin - spacing / 2);
          x_range.Add(origin + (k - 0.5) * spacing);
        } else {
          // Bars all at one place: only the first one is shown, one unit wide around it.
          x_range.Add(origin - 0.5);
          x_range.Add(origin + 0.5);
        }
        bar_axes.push_back({index_axis, origin, spacing > 0.0 ? spacing : 1.0});
        y_range.Add(0.0);
        for (const auto& point : series.points) y_range.Add(point.second);
        break;
      }
    }
  }

  if (!bar_axes.empty() && !x_range.Empty()) {
    // Bars fill the x axis edge to edge; only the height gets room above.
    axis_x->setRange(x_range.low, x_range.high);
    RoundTicks(axis_x);
    const double top = y_range.high > 0.0 ? y_range.high * 1.05 : 1.0;
    axis_y->setRange(std::min(y_range.low, 0.0), top);
    axis_y->applyNiceNumbers();
  } else {
    ApplyRange(axis_x, x_range);
    ApplyRange(axis_y, y_range);
  }
  for (const BarAxis& bar : bar_axes)
    bar.axis->setRange((axis_x->min() - bar.origin) / bar.spacing, (axis_x->max() - bar.origin) / bar.spacing);
  return chart;
}
