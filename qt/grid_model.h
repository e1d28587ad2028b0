#pragma once
// ValueListEditor1's model over the grid's table: the title row is the
// header, grid row r (r >= 1) is model row r - 1. While nothing is listed
// the grid shows its one empty row. Rows are made when shown.

#include "window/window_contents.h"

#include <QAbstractTableModel>

#include <memory>

namespace brindle::qt {

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent = nullptr);

    const GridTable& Table() const { return table_; }
    // The view shows these rows from now on.
    void Show(std::shared_ptr<const GridRows> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GridTable table_;
};

} // namespace brindle::qt
