/*
 * Presents a GridTable to ValueListEditor1 as a flat two-column table. Table row 0 supplies the
 * header captions, and table rows from 1 on become model rows shifted down by one. Show resets the
 * whole model, so views drop their selection and ask for counts again. Text is decoded from
 * Windows-1252 on each request.
 */
#include "qt/grid_model.h"

#include "qt/qt_text.h"

namespace brindle::qt {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::Show(std::shared_ptr<const GridRows> rows) {
    beginResetModel();
    table_ = GridTable(std::move(rows));
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // The title row is not a model row: a table of a title and 3 rows gives 3 model rows.
    return table_.RowCount() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    // Model row 0 reads table row 1.
    const int32_t row = index.row() + 1;
    // Made as it is painted; nothing may escape into Qt's event loop.
    try {
        return FromCp1252(index.column() == 0 ? table_.Key(row) : table_.Value(row));
    } catch (...) {
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return FromCp1252(section == 0 ? table_.Key(0) : table_.Value(0));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable the cells are read-only; ItemNeverHasChildren spares the view from
    // asking for children.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace brindle::qt
