/*
 * Shows a GridStore to Qt views as a two-column table: the store's title row is the horizontal
 * header, and listed row r is model row r - 1. Append only fills the store. Publish then tells the
 * view about the rows added since the last call, so published_ is the row count the view knows,
 * and data() answers only below it. Clear empties both inside one model reset.
 */
#include "app/qt/grid_model.h"

#include "app/qt/qt_text.h"

namespace brindle::qt {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::Clear() {
    beginResetModel();
    store_.Clear();
    published_ = 0;
    endResetModel();
}

void GridModel::Publish() {
    const int32_t listed = store_.ListedCount();
    if (listed <= published_)
        return;
    if (published_ == 0) {
        // The empty stand-in row becomes the first listed row, and says so
        // before any row is added after it.
        published_ = 1;
        emit dataChanged(index(0, 0), index(0, 1));
    }
    if (listed > published_) {
        beginInsertRows({}, published_, listed - 1);
        published_ = listed;
        endInsertRows();
    }
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return published_ == 0 ? 1 : published_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= published_)
        return {};
    int32_t row = index.row() + 1;
    return FromCp1252(index.column() == 0 ? store_.Key(row) : store_.Value(row));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return FromCp1252(section == 0 ? store_.Key(0) : store_.Value(0));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace brindle::qt
