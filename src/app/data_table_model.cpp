/*
 * Caches the row and column counts at each Refresh and reads cells straight from session.Table
 * whenever a view asks for one. Between refreshes the cached shape and the table can differ, and
 * data() checks bounds for that case.
 */
#include "app/data_table_model.h"

#include <algorithm>

#include "session/data_table.h"
#include "session/session.h"

DataTableModel::DataTableModel(const Session& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {
  Refresh();
}

void DataTableModel::Refresh() {
  // The begin/end pair around the count change makes every view drop its indexes and ask again.
  beginResetModel();
  // A negative ObsCount is clamped to zero rows.
  rows_ = std::max(session_.Table.ObsCount, 0);
  columns_ = session_.Table.VarCount();
  endResetModel();
}

// A valid parent would be a cell, and cells in a flat table have no children.
int DataTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const auto column = static_cast<std::size_t>(index.column());
  const auto row = static_cast<std::size_t>(index.row());
  const TVal& data = session_.Table.Data;
  // Cells outside the current data, possible when the cached shape is larger, are returned as
  // empty.
  if (column >= data.size() || row >= data[column].size()) return {};
  return QString::fromStdString(
      LabelledNumber(data[column][row], session_.settings.DecimalSeparator, session_.Table.LabelsOf(index.column())));
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  // Row headers count from one: section 0 is shown as 1.
  if (orientation == Qt::Vertical) return section + 1;
  const auto& names = session_.Table.VarNames;
  if (static_cast<std::size_t>(section) >= names.size()) return {};
  return QString::fromStdString(names[static_cast<std::size_t>(section)]);
}
