#include "app/data_view_window.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/data_table_model.h"
#include "app/fonts.h"

DataViewWindow::DataViewWindow(const Session& session) : QWidget(nullptr, Qt::Window) {
  setObjectName("DataView");
  // A side view: closing the main window still ends the program while this one is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(720, 480);
  model_ = new DataTableModel(session, this);
  table_ = new QTableView(this);
  table_->setObjectName("DataTable");
  table_->setModel(model_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Fixed row heights: the view never measures rows, whatever their number.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // Wide enough for the longest number text (15 digits, sign and exponent), so no cell is cut.
  table_->horizontalHeader()->setDefaultSectionSize(table_->fontMetrics().horizontalAdvance("-1,23456789012345E-300") +
                                                    16);
  SetDarkPane(table_, kCream);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  Refresh();
}

DataViewWindow::~DataViewWindow() = default;

void DataViewWindow::Refresh() {
  model_->Refresh();
  setWindowTitle(QString("Data: %1 observations, %2 variables").arg(model_->rowCount()).arg(model_->columnCount()));
}

void DataViewWindow::TableChanged() {
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  // One refresh however many statements ended before the window could paint (a loop's turns).
  if (refresh_pending_) return;
  refresh_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    refresh_pending_ = false;
    Refresh();
  });
}

void DataViewWindow::ShowColumn(int variable) {
  if (variable < 0 || variable >= model_->columnCount()) return;
  table_->selectColumn(variable);
  const int top = std::max(table_->rowAt(0), 0);
  if (model_->rowCount() > 0) table_->scrollTo(model_->index(top, variable));
}

void DataViewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) {
    stale_ = false;
    Refresh();
  }
}
