#pragma once

#include <QAbstractTableModel>

struct Session;

// The session's data table as a read-only table: variables as columns, observations as rows.
// Nothing is copied; each cell is written when the view asks for it, as the output writes
// numbers (decimal separator setting, "Nan" for missing). The row and column counts are taken
// at each Refresh, as a view expects; while a command is still changing the table, cells beyond
// the table's current end read as empty.
class DataTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DataTableModel(const Session& session, QObject* parent = nullptr);

  // Takes the table's current shape and tells the views that every cell may have changed.
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Columns are headed by the variable names, rows by the observation numbers 1, 2, ...
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const Session& session_;
  int rows_ = 0, columns_ = 0;
};
