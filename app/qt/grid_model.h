#pragma once
// ValueListEditor1's model, holding the grid's rows in a grid store: the
// title row is the header, grid row r (r >= 1) is model row r - 1. While
// nothing is listed the grid shows its one empty row. Appended rows reach
// the view at Publish(), as in the tree model.

#include "app/contents/grid_store.h"

#include <QAbstractTableModel>

namespace brindle::qt {

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent = nullptr);

    const GridStore& Store() const { return store_; }
    void Clear();
    void Append(std::string_view key, std::string_view value) { store_.Append(key, value); }
    void Publish();
    bool InStep() const { return published_ == store_.ListedCount(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GridStore store_;
    int32_t published_ = 0; // listed rows the view knows
};

} // namespace brindle::qt
