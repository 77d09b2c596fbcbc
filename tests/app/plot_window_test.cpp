/*
 * Tests the chart window built from a PlotSpec: scatter and bar series with their colours and
 * axes, the handling of non-finite and degenerate data, and separate windows that delete
 * themselves when closed. It also covers PNG and SVG saving from the context menu and PNG
 * rendering without a window. Colours are checked by counting pixels of an exact colour in the
 * rendered images.
 */
#include "app/plot_window.h"

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPointer>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWidget>
#include <cmath>
#include <limits>
#include <memory>

#include "app/plot_image.h"
#include "platform/plot_spec.h"
#include "sample_plots.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A scatter with one non-finite x and one infinite y; the checks below show it also carries a red
// line from 0,0 to 1,1 and the axis titles a and b.
PlotSpec ScatterWithSegment() {
  return PointsUnderADiagonal({{0.1, 0.2}, {kNan, 0.5}, {0.5, 0.5}, {0.9, kInf}, {0.8, 0.3}});
}

// Four bars at x 10, 12, 14 and 16 with heights 2, 5, 0 and 1, one of them empty.
PlotSpec Histogram() {
  PlotSpec spec;
  spec.title = "Plot";
  spec.x_title = "v";
  spec.y_title = "density";
  spec.series.push_back({PlotSeries::Kind::Bars, "#008cff", "", 1.0, 0.9, {{10, 2}, {12, 5}, {14, 0}, {16, 1}}});
  return spec;
}

// Owns the window through unique_ptr, so the window is destroyed when the helper goes out of
// scope; view is null when no QChartView is named Chart1.
struct OpenWindow {
  explicit OpenWindow(const PlotSpec& spec) : window(OpenPlotWindow(spec)) {
    view = window->findChild<QChartView*>("Chart1");
  }
  std::unique_ptr<QWidget> window;
  QChartView* view = nullptr;
};

// Returns the first visible axis of that orientation, skipping hidden helper axes such as the bar
// index axis; the result is null when none is visible or the axis is not a QValueAxis.
QValueAxis* VisibleAxis(QChart* chart, Qt::Orientation orientation) {
  for (QAbstractAxis* axis : chart->axes(orientation))
    if (axis->isVisible()) return qobject_cast<QValueAxis*>(axis);
  return nullptr;
}

// Pixels of an image in exactly this colour.
int CountColor(const QImage& image, QColor color) {
  int count = 0;
  // Converting to RGB32 lets pixelColor compare opaque colours whatever the source format;
  // antialiased pixels of a nearby colour are not counted.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (rgb.pixelColor(x, y) == color) ++count;
  return count;
}

TEST(PlotWindow, ScatterShowsFinitePointsAndTheSegmentAbove) {
  OpenWindow open(ScatterWithSegment());
  QWidget* window = open.window.get();
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->parent(), nullptr);
  EXPECT_EQ(window->windowTitle(), "Plot");
  EXPECT_EQ(window->size(), QSize(358, 271));
  ASSERT_NE(open.view, nullptr);
  QChart* chart = open.view->chart();

  const auto series = chart->series();
  ASSERT_EQ(series.size(), 2);
  auto* points = qobject_cast<QScatterSeries*>(series[0]);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->color(), QColor(0, 140, 255));
  EXPECT_EQ(points->borderColor(), QColor(255, 140, 0));
  // The point with a missing x and the one with an infinite y stay out of the chart.
  EXPECT_EQ(points->points(), (QList<QPointF>{{0.1, 0.2}, {0.5, 0.5}, {0.8, 0.3}}));

  auto* line = qobject_cast<QLineSeries*>(series[1]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->type(), QAbstractSeries::SeriesTypeLine);
  EXPECT_EQ(line->pen().color(), QColor(255, 0, 0));
  EXPECT_EQ(line->pen().widthF(), 4.0);
  EXPECT_EQ(line->pen().style(), Qt::SolidLine);
  EXPECT_FALSE(line->pointsVisible());
  EXPECT_EQ(line->points(), (QList<QPointF>{{0.0, 0.0}, {1.0, 1.0}}));

  QValueAxis* x = VisibleAxis(chart, Qt::Horizontal);
  QValueAxis* y = VisibleAxis(chart, Qt::Vertical);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  // The scatter series is attached to the visible x axis, not to a hidden one.
  EXPECT_EQ(chart->axes(Qt::Horizontal, points).value(0), x);
  EXPECT_EQ(x->titleText(), "a");
  EXPECT_EQ(y->titleText(), "b");
  EXPECT_TRUE(x->isTitleVisible());
  EXPECT_TRUE(y->isTitleVisible());
  EXPECT_EQ(x->gridLineColor(), QColor(Qt::gray));
  EXPECT_EQ(y->gridLineColor(), QColor(Qt::gray));
  // Room around the data: the segment's ends are inside, not on the edge.
  EXPECT_LT(x->min(), 0.0);
  EXPECT_GT(x->max(), 1.0);
}

TEST(PlotWindow, HistogramBarsStandOnTheirLowerEdges) {
  OpenWindow open(Histogram());
  QChart* chart = open.view->chart();
  const auto series = chart->series();
  ASSERT_EQ(series.size(), 1);
  auto* bars = qobject_cast<QBarSeries*>(series[0]);
  ASSERT_NE(bars, nullptr);
  EXPECT_DOUBLE_EQ(bars->barWidth(), 0.9);
  ASSERT_EQ(bars->count(), 1);
  QBarSet* set = bars->barSets()[0];
  EXPECT_EQ(set->color(), QColor(0, 140, 255));
  ASSERT_EQ(set->count(), 4);
  EXPECT_EQ((QList<qreal>{set->at(0), set->at(1), set->at(2), set->at(3)}), (QList<qreal>{2, 5, 0, 1}));

  // Bar j sits at index j of a hidden axis whose range maps onto the visible one: x = 10 + 2 j.
  QValueAxis* x = VisibleAxis(chart, Qt::Horizontal);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->titleText(), "v");
  auto* index = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal, bars).value(0));
  ASSERT_NE(index, nullptr);
  EXPECT_FALSE(index->isVisible());
  // The hidden index axis spans -0.5 to 3.5 around bars 0 to 3; mapped by x = 10 + 2 j, this gives
  // 10 - 1 = 9 and 16 + 1 = 17 on the visible axis.
  EXPECT_DOUBLE_EQ(x->min(), 9.0);
  EXPECT_DOUBLE_EQ(x->max(), 17.0);
  EXPECT_DOUBLE_EQ(index->min(), -0.5);
  EXPECT_DOUBLE_EQ(index->max(), 3.5);
  EXPECT_EQ(VisibleAxis(chart, Qt::Vertical)->titleText(), "density");
  // Bars rise from a y axis that starts at zero.
  EXPECT_EQ(VisibleAxis(chart, Qt::Vertical)->min(), 0.0);
}

TEST(PlotWindow, DegenerateDataKeepsUsableAxes) {
  struct Case {
    const char* name;
    PlotSeries series;
  };
  const Case cases[] = {
      {"only missing points", {PlotSeries::Kind::Points, "#008cff", "", 1.0, 0.9, {{kNan, 1.0}, {2.0, kNan}}}},
      {"one point", {PlotSeries::Kind::Points, "#008cff", "", 1.0, 0.9, {{3.0, 3.0}}}},
      {"one bar", {PlotSeries::Kind::Bars, "#008cff", "", 1.0, 0.9, {{7.0, 1.0}}}},
      {"bars at one place", {PlotSeries::Kind::Bars, "#008cff", "", 1.0, 0.9, {{5.0, 50.0}, {5.0, 0.0}, {5.0, 0.0}}}},
  };
  // Each case must still give only value axes with finite bounds and min below max, the range a
  // chart needs to draw.
  for (const auto& c : cases) {
    PlotSpec spec;
    spec.series.push_back(c.series);
    OpenWindow open(spec);
    for (QAbstractAxis* axis : open.view->chart()->axes()) {
      auto* value_axis = qobject_cast<QValueAxis*>(axis);
      ASSERT_NE(value_axis, nullptr) << c.name;
      EXPECT_TRUE(std::isfinite(value_axis->min()) && std::isfinite(value_axis->max())) << c.name;
      EXPECT_LT(value_axis->min(), value_axis->max()) << c.name;
    }
  }
  // Equal values: the first bar is shown one unit wide around its place, the empty ones beside
  // it are off the axis.
  PlotSpec equal;
  equal.series.push_back(cases[3].series);
  OpenWindow open(equal);
  QValueAxis* x = VisibleAxis(open.view->chart(), Qt::Horizontal);
  EXPECT_DOUBLE_EQ(x->min(), 4.5);
  EXPECT_DOUBLE_EQ(x->max(), 5.5);
}

TEST(PlotWindow, EveryPlotGetsAWindowOfItsOwnThatGoesWhenClosed) {
  OpenWindow first(ScatterWithSegment());
  // The second window is held only by a QPointer, so it shows whether closing deletes it once
  // deferred deletions run.
  QPointer<QWidget> second = OpenPlotWindow(Histogram());
  EXPECT_NE(first.window.get(), second.data());
  EXPECT_TRUE(first.window->isVisible());
  EXPECT_TRUE(second->isVisible());
  second->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  // Closing one plot leaves the others open.
  EXPECT_TRUE(first.window->isVisible());
}

TEST(PlotWindow, ContextMenuSavesPngAndSvg) {
  OpenWindow open(Histogram());
  QStringList texts;
  for (QAction* action : open.view->actions()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{"Save as PNG...", "Save as SVG..."}));
  // ActionsContextMenu makes the view's own actions its right-click menu.
  EXPECT_EQ(open.view->contextMenuPolicy(), Qt::ActionsContextMenu);

  QTemporaryDir dir;
  ASSERT_TRUE(SaveChartPng(*open.view, dir.filePath("h.png")));
  const QImage image(dir.filePath("h.png"));
  // The PNG is twice the window size, 716x542.
  EXPECT_EQ(image.size(), QSize(716, 542));
  EXPECT_GT(CountColor(image, QColor(0, 140, 255)), 1000);  // the bars are drawn

  ASSERT_TRUE(SaveChartSvg(*open.view, dir.filePath("h.svg")));
  QFile svg(dir.filePath("h.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  // The SVG keeps the series colour as its hex text.
  EXPECT_TRUE(text.contains("#008cff"));

  // Saving does not create missing folders, so a path through one returns false.
  EXPECT_FALSE(SaveChartPng(*open.view, dir.filePath("no/such/dir/h.png")));
  EXPECT_FALSE(SaveChartSvg(*open.view, dir.filePath("no/such/dir/h.svg")));
}

TEST(PlotWindow, RenderedWithoutAWindowTheSegmentCoversThePoints) {
  // PlotPng renders a spec straight to PNG bytes with no window open; the counts of red, blue and
  // orange pixels show that the line, the point fill and the point borders are all drawn.
  const QImage image = QImage::fromData(PlotPng(ScatterWithSegment()), "PNG");
  EXPECT_EQ(image.size(), QSize(716, 542));
  EXPECT_GT(CountColor(image, QColor(255, 0, 0)), 500);
  EXPECT_GT(CountColor(image, QColor(0, 140, 255)), 100);
  EXPECT_GT(CountColor(image, QColor(255, 140, 0)), 20);
}

}  // namespace
