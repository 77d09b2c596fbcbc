/*
 * Checks where new plot windows open. CascadePosition is tested as a pure function of the last
 * position, the window size and the screen rectangle. Plot windows opened by a typed script are
 * then checked for caption, size and distinct places on the screen, and for all closing together
 * under Ctrl+Shift+W.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "app/plot_chart.h"
#include "app/plot_window.h"
#include "window_fixture.h"

namespace {

TEST(PlotCascade, EachNewWindowStandsOffsetFromTheLastAndStaysOnTheScreen) {
  const QSize size(358, 271);
  // Each step in the table moves 32 pixels right and down, as 585,464 to 617,496; where
  // 1600+32+358 would pass 1920, or 426+32+358 would pass 800, the window goes to 0,0 instead.
  const QRect wide(0, 0, 1920, 1080), small(0, 0, 800, 600), second_screen(1920, 0, 1280, 1024);
  const struct {
    std::optional<QPoint> last;
    QRect screen;
    QPoint expected;
  } cases[] = {
      {std::nullopt, wide, {585, 464}},      // the first window where it always opened
      {QPoint(585, 464), wide, {617, 496}},  // the next one a step down and right
      {QPoint(1600, 700), wide, {0, 0}},     // the step would leave the screen: back to its corner
      {std::nullopt, small, {426, 289}},     // the first position pulled in on a small screen
      {QPoint(426, 289), small, {0, 0}},
      {std::nullopt, second_screen, {1920, 464}},
      {QPoint(2000, 100), second_screen, {2032, 132}},
  };
  for (const auto& c : cases) {
    const QPoint at = CascadePosition(c.last, size, c.screen);
    // The message names the failing case by screen width and last x, with -1 when there is no last
    // position.
    EXPECT_EQ(at, c.expected) << c.screen.width() << " " << (c.last ? c.last->x() : -1);
    EXPECT_TRUE(c.screen.contains(QRect(at, size)));
  }
}

TEST_F(WindowTest, PlotWindowsCascadeKeepCaptionAndSizeAndCloseAllAtOnce) {
  CloseAllPlotWindows();  // plots of earlier tests
  // Flushing deferred deletions removes the windows just closed, so only this test's plots are
  // found among the top-level widgets.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Type("cadd 5\ncompute a = $I()\nhistoplot a\nhistoplot a\nscatterplot a a");
  CtrlEnter(window().Memo1);
  QList<QPointer<QWidget>> plots;
  // QPointer lets the later checks see a window that the shortcut has deleted.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "FormChart" && widget->isVisible()) plots << widget;
  ASSERT_EQ(plots.size(), 3);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QList<QPoint> positions;
  for (QWidget* plot : plots) {
    EXPECT_EQ(plot->windowTitle(), "Plot");
    EXPECT_EQ(plot->size(), kPlotWindowSize);
    EXPECT_TRUE(screen.contains(plot->geometry()));
    EXPECT_FALSE(positions.contains(plot->pos())) << "two plots at the same place";
    positions << plot->pos();
  }

  Activate();
  window().Memo1->setFocus();
  QTest::keyClick(window().Memo1, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  for (const QPointer<QWidget>& plot : plots) EXPECT_TRUE(plot.isNull() || !plot->isVisible());
  EXPECT_EQ(Terminal(), "");
}

}  // namespace
