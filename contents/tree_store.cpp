/*
 * Stores the tree as a vector of type nodes, each holding its children's keys, and turns a key
 * into a label only when Text asks, through the TreeLabels given to Clear. Absolute indexes number
 * nodes in display order, a type then its children; each type's first index is cached in
 * firstIndex_, which every change marks stale and FirstIndexes rebuilds on the next lookup.
 */
#include "contents/tree_store.h"

#include <algorithm>
#include <stdexcept>

namespace brindle {

void TreeStore::Clear(std::shared_ptr<const TreeLabels> labels) {
    // The nodes go before the labels they were made with.
    tops_.clear();
    // Frees the capacity of a large earlier tree at once instead of keeping it.
    tops_.shrink_to_fit();
    childTotal_ = 0;
    firstIndexValid_ = false;
    labels_ = std::move(labels);
}

NodeRef TreeStore::AddTop(uint32_t key) {
    tops_.push_back(TopNode{key, {}});
    firstIndexValid_ = false;
    return NodeRef{static_cast<int32_t>(tops_.size() - 1), -1};
}

NodeRef TreeStore::AddChild(NodeRef parent, uint32_t key) {
    // Only an existing type node may be a parent; an entry node such as NodeRef{2, 0} is refused.
    if (!parent.IsTop() || parent.top < 0 || parent.top >= TopCount())
        throw std::out_of_range("tree node has no such parent");
    auto& children = tops_[static_cast<size_t>(parent.top)].children;
    children.push_back(key);
    ++childTotal_;
    firstIndexValid_ = false;
    return NodeRef{parent.top, static_cast<int32_t>(children.size() - 1)};
}

int32_t TreeStore::ChildCount(int32_t top) const {
    if (top < 0 || top >= TopCount())
        return 0;
    return static_cast<int32_t>(tops_[static_cast<size_t>(top)].children.size());
}

bool TreeStore::Contains(NodeRef node) const {
    if (node.top < 0 || node.top >= TopCount())
        return false;
    // A type node's child is -1, so it passes whenever its type exists.
    return node.child < ChildCount(node.top);
}

std::string TreeStore::Text(NodeRef node) const {
    if (!Contains(node) || !labels_)
        return {};
    const TopNode& top = tops_[static_cast<size_t>(node.top)];
    const uint32_t key = node.IsTop() ? top.key : top.children[static_cast<size_t>(node.child)];
    return labels_->Label(node, key);
}

const std::vector<int64_t>& TreeStore::FirstIndexes() const {
    if (!firstIndexValid_) {
        firstIndex_.resize(tops_.size());
        int64_t next = 0;
        for (size_t i = 0; i < tops_.size(); ++i) {
            firstIndex_[i] = next;
            // Example: types with 2, 0 and 3 children start at 0, 3 and 4, and there are 8 nodes.
            next += 1 + static_cast<int64_t>(tops_[i].children.size());
        }
        firstIndexValid_ = true;
    }
    return firstIndex_;
}

int64_t TreeStore::AbsoluteIndex(NodeRef node) const {
    if (!Contains(node))
        return -1;
    // With those numbers NodeRef{2, 1} is 4 + 1 + 1 = 6.
    return FirstIndexes()[static_cast<size_t>(node.top)] + (node.IsTop() ? 0 : node.child + 1);
}

std::optional<NodeRef> TreeStore::NodeAt(int64_t absoluteIndex) const {
    if (absoluteIndex < 0 || absoluteIndex >= NodeCount())
        return std::nullopt;
    const auto& first = FirstIndexes();
    // Starts only grow, since each type adds at least one node, so upper_bound finds the first
    // type starting after the index and the one before holds it: 6 gives top 2, offset 2, child 1,
    // and offset 0 gives child -1, the type node itself.
    auto it = std::upper_bound(first.begin(), first.end(), absoluteIndex);
    auto top = static_cast<int32_t>(it - first.begin() - 1);
    int64_t offset = absoluteIndex - first[static_cast<size_t>(top)];
    return NodeRef{top, static_cast<int32_t>(offset - 1)};
}

} // namespace brindle
