#pragma once
// TreeView1's model, holding the tree's nodes in a tree store. Nodes added
// during an open reach the view in batches: Publish() announces what was
// added since the last call, and the model only ever shows published rows,
// so the view and the store never disagree about what exists.

#include "contents/tree_store.h"

#include <QAbstractItemModel>

#include <optional>
#include <vector>

namespace brindle::qt {

class TreeModel : public QAbstractItemModel {
public:
    explicit TreeModel(QObject* parent = nullptr);

    const TreeStore& Store() const { return store_; }
    // The view forgets every row at once; later rows take their labels
    // from labels.
    void Clear(std::shared_ptr<const TreeLabels> labels);
    // Added to the store; the view learns of them at the next Publish().
    NodeRef AddTop(uint32_t key) { return store_.AddTop(key); }
    NodeRef AddChild(NodeRef parent, uint32_t key) { return store_.AddChild(parent, key); }
    // Announces the type and entry rows added since the last call.
    void Publish();
    bool InStep() const;

    QModelIndex IndexOf(NodeRef node) const;
    std::optional<NodeRef> NodeOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TreeStore store_;
    // Rows the view knows: type rows, and entry rows under each type row.
    std::vector<int32_t> publishedChildren_;
};

} // namespace brindle::qt
