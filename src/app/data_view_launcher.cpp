/*
 * Wires the main window's variable list and a Ctrl+Shift+D shortcut to a single data view, and
 * forwards table-change notices from the window services to that view. The constructor registers
 * the list filter, the shortcut and the listener. The destructor clears the listener and removes
 * the filter, so neither can reach a destroyed launcher.
 */
#include "app/data_view_launcher.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QShortcut>

#include "app/data_view_window.h"
#include "app/main_window.h"
#include "app/qt_window_services.h"

DataViewLauncher::DataViewLauncher(MainWindow& window, QtWindowServices& services, const Session& session)
    : window_(window), services_(services), session_(session) {
  window_.ListBox1->viewport()->installEventFilter(this);
  window_.ListBox1->setToolTip("Double click: show the data (Ctrl+Shift+D)");
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), &window_);
  connect(shortcut, &QShortcut::activated, this, [this] { Show(); });
  services_.SetTableListener([this] {
    if (view_) view_->TableChanged();
  });
}

DataViewLauncher::~DataViewLauncher() {
  services_.SetTableListener({});
  window_.ListBox1->viewport()->removeEventFilter(this);
}

void DataViewLauncher::Show(int variable) {
  // The view is built on the first request and then kept; later calls only show it, raise it and
  // give it focus.
  if (!view_) view_ = std::make_unique<DataViewWindow>(session_);
  view_->show();
  view_->raise();
  view_->activateWindow();
  view_->ShowColumn(variable);
}

bool DataViewLauncher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const QListWidgetItem* item = window_.ListBox1->itemAt(mouse->position().toPoint());
      // A double click below the last item gives -1, which ShowColumn ignores, so the view opens
      // without selecting a column.
      Show(item != nullptr ? window_.ListBox1->row(item) : -1);
    }
  }
  return false;  // the list handles the click as usual
}
