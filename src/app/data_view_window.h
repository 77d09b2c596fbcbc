#pragma once

#include <QWidget>

class DataTableModel;
class QTableView;
struct Session;

// A window of its own showing the session's data table, read-only. It follows the table: each
// change it is told of is shown the next time the window gets to paint, and a hidden window
// catches up when it is shown again.
class DataViewWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DataViewWindow(const Session& session);
  ~DataViewWindow() override;

  // The table may have changed (a statement ended, the variable list was refilled).
  void TableChanged();
  // Selects the column of variable `variable` and scrolls it into view.
  void ShowColumn(int variable);

  QTableView* Table() { return table_; }
  DataTableModel* Model() { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refresh();

  DataTableModel* model_;
  QTableView* table_;
  bool refresh_pending_ = false;
  bool stale_ = false;
};
