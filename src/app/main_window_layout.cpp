// The parts of the main window that persist between starts: layout and zoom.
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <algorithm>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/output_pane.h"
#include "app/settings_keys.h"

namespace {

// The zoom is clamped into this range: SetZoom(25) stores 20 and SetZoom(-10) stores -6.
constexpr int kSmallestZoom = -6, kLargestZoom = 20;

}  // namespace

void MainWindow::SetZoom(int steps) {
  zoom_ = std::clamp(steps, kSmallestZoom, kLargestZoom);
  QFont font = TerminalFont();
  // Terminal and journal grow one pixel per step from the terminal font, while the output pane
  // grows one point per step.
  font.setPixelSize(font.pixelSize() + zoom_);
  Memo1->setFont(font);
  Memo2->setFont(font);
  IpHtmlPanel1->SetZoom(zoom_);
  // Stored on every change, so SaveLayout does not need to write the zoom.
  QSettings().setValue(kZoomKey, zoom_);
}

void MainWindow::SaveLayout() const {
  QSettings settings;
  settings.setValue(kGeometryKey, saveGeometry());
  settings.setValue(kMainSplitterKey, MainSplitter->saveState());
  settings.setValue(kRightSplitterKey, RightSplitter->saveState());
}

bool MainWindow::RestoreLayout() {
  QSettings settings;
  // Zoom comes back first; a missing key gives 0.
  SetZoom(settings.value(kZoomKey, 0).toInt());
  MainSplitter->restoreState(settings.value(kMainSplitterKey).toByteArray());
  RightSplitter->restoreState(settings.value(kRightSplitterKey).toByteArray());
  // The result comes from restoreGeometry alone, so it is false when no geometry was kept, even
  // when the splitters restored.
  return restoreGeometry(settings.value(kGeometryKey).toByteArray());
}
