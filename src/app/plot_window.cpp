#include "app/plot_window.h"

#include <QAction>
#include <QChartView>
#include <QFileDialog>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWidget>

#include "app/plot_chart.h"
#include "app/plot_image.h"
#include "platform/plot_spec.h"

namespace {

void AddSaveAction(QWidget* window, QChartView* view, const QString& text, const QString& filter, const QString& suffix,
                   bool (*save)(QChartView&, const QString&)) {
  auto* action = new QAction(text, view);
  QObject::connect(action, &QAction::triggered, view, [=] {
    QString path = QFileDialog::getSaveFileName(window, text, "plot." + suffix, filter);
    if (path.isEmpty()) return;
    if (!path.endsWith("." + suffix, Qt::CaseInsensitive)) path += "." + suffix;
    if (!save(*view, path)) QMessageBox::warning(window, kPlotCaption, "Cannot write " + path);
  });
  view->addAction(action);
}

}  // namespace

QWidget* OpenPlotWindow(const PlotSpec& spec) {
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setObjectName("FormChart");
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Closing the main window ends the program, whatever plots are still open.
  window->setAttribute(Qt::WA_QuitOnClose, false);
  window->setWindowTitle(kPlotCaption);
  window->move(585, 464);
  window->resize(kPlotWindowSize);

  auto* view = new QChartView(BuildPlotChart(spec), window);
  view->setObjectName("Chart1");
  view->setRenderHint(QPainter::Antialiasing);
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  AddSaveAction(window, view, "Save as PNG...", "PNG image (*.png)", "png", SaveChartPng);
  AddSaveAction(window, view, "Save as SVG...", "SVG image (*.svg)", "svg", SaveChartSvg);

  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  window->show();
  return window;
}
