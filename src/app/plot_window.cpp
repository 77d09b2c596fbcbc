/*
 * Opens each plot in its own top-level window with a chart view whose context menu offers PNG and
 * SVG saving. A function-local static list follows the open windows through guarded pointers,
 * which turn null when a window deletes itself on close, and every access prunes those. New
 * windows are placed by cascading from the position of the last one still open.
 * CloseAllPlotWindows closes through a copy of the list, so the list may change while windows
 * close.
 */
#include "app/plot_window.h"

#include <QAction>
#include <QChartView>
#include <QFileDialog>
#include <QGuiApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/plot_chart.h"
#include "app/plot_image.h"
#include "platform/plot_spec.h"

namespace {

const QPoint kFirstPosition(585, 464);
const int kCascadeStep = 32;
// Room for the frame a window manager adds around the chart.
const QSize kFrameAllowance(16, 40);

// In order of opening; closed windows drop out by themselves.
QList<QPointer<QWidget>>& OpenWindows() {
  static QList<QPointer<QWidget>> windows;
  windows.removeAll(QPointer<QWidget>());
  return windows;
}

void AddSaveAction(QWidget* window, QChartView* view, const QString& text, const QString& filter, const QString& suffix,
                   bool (*save)(QChartView&, const QString&)) {
  auto* action = new QAction(text, view);
  // The lambda copies window, view and the strings; with view as its context it is disconnected
  // once the view is destroyed.
  QObject::connect(action, &QAction::triggered, view, [=] {
    QString path = QFileDialog::getSaveFileName(window, text, "plot." + suffix, filter);
    if (path.isEmpty()) return;
    // A name typed without the suffix gets it; "plot.PNG" is kept as it is, because the check
    // ignores case.
    if (!path.endsWith("." + suffix, Qt::CaseInsensitive)) path += "." + suffix;
    if (!save(*view, path)) QMessageBox::warning(window, kPlotCaption, "Cannot write " + path);
  });
  view->addAction(action);
}

}  // namespace

QPoint CascadePosition(std::optional<QPoint> last, QSize size, QRect screen) {
  const QSize outer = size + kFrameAllowance;
  const auto fits = [&](QPoint at) { return screen.contains(QRect(at, outer)); };
  // The window is 358×271 plus 16×40 of frame, so 374×311 outer. After a window at (100,100) the
  // next goes to (132,132); one that would leave the screen restarts at the screen's top-left. The
  // first window is clamped but never sent to the top-left.
  QPoint at = last ? *last + QPoint(kCascadeStep, kCascadeStep) : kFirstPosition;
  if (last && !fits(at)) at = screen.topLeft();
  // A screen smaller than the first position, or than the window: as far in as it goes.
  at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - outer.width())));
  at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - outer.height())));
  return at;
}

QWidget* OpenPlotWindow(const PlotSpec& spec) {
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setObjectName("FormChart");
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Closing the main window ends the program, whatever plots are still open.
  window->setAttribute(Qt::WA_QuitOnClose, false);
  window->setWindowTitle(kPlotCaption);
  window->resize(kPlotWindowSize);
  QList<QPointer<QWidget>>& open = OpenWindows();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, a fixed 1280×800 area stands in for it.
  const QRect free_area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  // OpenWindows has just pruned the deleted windows, so the last entry is a window still open.
  const std::optional<QPoint> last = open.isEmpty() ? std::nullopt : std::optional(open.last()->pos());
  window->move(CascadePosition(last, kPlotWindowSize, free_area));

  auto* view = new QChartView(BuildPlotChart(spec), window);
  view->setObjectName("Chart1");
  view->setRenderHint(QPainter::Antialiasing);
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  AddSaveAction(window, view, "Save as PNG...", "PNG image (*.png)", "png", SaveChartPng);
  AddSaveAction(window, view, "Save as SVG...", "SVG image (*.svg)", "svg", SaveChartSvg);

  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  // Added after the window is placed, so it becomes the cascade reference for the next plot.
  open.append(window);
  window->show();
  return window;
}

void CloseAllPlotWindows() {
  for (const QPointer<QWidget>& window : QList<QPointer<QWidget>>(OpenWindows()))
    if (!window.isNull()) window->close();
}
