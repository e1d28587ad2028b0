/*
 * Presents a TreeStore to Qt as a two-level model of type rows and entry rows, showing only the
 * rows already announced by Publish. publishedChildren_ holds, for each type row, how many entry
 * rows the view has been told of, and its size is the number of type rows shown. Clear empties
 * both inside a model reset, and Publish grows them to the store's counts inside row-insert
 * notifications. Each index carries its place in its internal id (0 for a type row, the type row
 * plus one for an entry row), so parent() and NodeOf() need no lookup.
 */
#include "qt/tree_model.h"

#include "qt/qt_text.h"

namespace brindle::qt {
namespace {

// Entry rows carry their type row + 1; type rows carry 0.
constexpr quintptr kTypeRow = 0;

} // namespace

TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TreeModel::Clear(std::shared_ptr<const TreeLabels> labels) {
    // The store and the published counts are emptied between begin and end, so no view asks about
    // a row that no longer exists.
    beginResetModel();
    store_.Clear(std::move(labels));
    publishedChildren_.clear();
    endResetModel();
}

void TreeModel::Publish() {
    auto published = static_cast<int32_t>(publishedChildren_.size());
    if (store_.TopCount() > published) {
        // New type rows are announced first, with no entries published, so the loop below
        // announces their entries as separate inserts.
        beginInsertRows({}, published, store_.TopCount() - 1);
        publishedChildren_.resize(static_cast<size_t>(store_.TopCount()), 0);
        endInsertRows();
    }
    // A pass over the type rows is cheap next to a frame, and the walk may
    // have added entries under any of them.
    for (int32_t top = 0; top < store_.TopCount(); ++top) {
        int32_t& shown = publishedChildren_[static_cast<size_t>(top)];
        int32_t count = store_.ChildCount(top);
        if (count > shown) {
            // For example, shown 3 and count 5 announces entry rows 3 to 4 under that type row.
            beginInsertRows(createIndex(top, 0, kTypeRow), shown, count - 1);
            // The count changes between begin and end, so rowCount already gives the new number
            // when endInsertRows tells the view.
            shown = count;
            endInsertRows();
        }
    }
}

// True only when every published count equals the store's, that is, when nothing was added since
// the last Publish.
bool TreeModel::InStep() const {
    if (static_cast<int32_t>(publishedChildren_.size()) != store_.TopCount())
        return false;
    for (int32_t top = 0; top < store_.TopCount(); ++top) {
        if (publishedChildren_[static_cast<size_t>(top)] != store_.ChildCount(top))
            return false;
    }
    return true;
}

// A node the store holds but the view was not yet told of gets an invalid index; NodeRef{2, 4}
// becomes row 4 with id 3.
QModelIndex TreeModel::IndexOf(NodeRef node) const {
    if (node.top < 0 || node.top >= static_cast<int32_t>(publishedChildren_.size()))
        return {};
    if (node.IsTop())
        return createIndex(node.top, 0, kTypeRow);
    if (node.child >= publishedChildren_[static_cast<size_t>(node.top)])
        return {};
    return createIndex(node.child, 0, static_cast<quintptr>(node.top) + 1);
}

std::optional<NodeRef> TreeModel::NodeOf(const QModelIndex& index) const {
    // Indexes from another model are refused, since their ids mean something else.
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    if (index.internalId() == kTypeRow)
        return NodeRef{index.row(), -1};
    // The inverse of IndexOf: id 3 and row 4 give NodeRef{2, 4}.
    return NodeRef{static_cast<int32_t>(index.internalId() - 1), index.row()};
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < static_cast<int>(publishedChildren_.size()) ? createIndex(row, 0, kTypeRow)
                                                                 : QModelIndex();
    // Entry rows have no children, so a parent with a nonzero id gets no index.
    if (parent.internalId() != kTypeRow || row >= rowCount(parent))
        return {};
    return createIndex(row, 0, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kTypeRow)
        return {};
    // The id minus one is the type row the entry sits under.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kTypeRow);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(publishedChildren_.size());
    // Entry rows, other columns and unpublished type rows all report no children.
    if (parent.column() != 0 || parent.internalId() != kTypeRow ||
        parent.row() >= static_cast<int>(publishedChildren_.size()))
        return 0;
    return publishedChildren_[static_cast<size_t>(parent.row())];
}

int TreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

// Goes by published counts, so a type row shows an expand button only once its entries are
// published.
bool TreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    std::optional<NodeRef> node = NodeOf(index);
    if (!node)
        return {};
    // A label is made as it is painted; nothing may escape into Qt's event
    // loop, whatever the label's bytes or the memory left.
    try {
        // The store's label is converted from Windows-1252 bytes each time it is asked for.
        return FromCp1252(store_.Text(*node));
    } catch (...) {
        return {};
    }
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Entry rows are marked childless so the view never asks for their children.
    if (index.internalId() != kTypeRow)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

} // namespace brindle::qt
