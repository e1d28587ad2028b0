/*
 * Stores a two-level tree as flat data: each top node keeps a text reference and a vector of child
 * text references, and every label's bytes are appended to one string arena addressed by offset
 * and length. Nodes are numbered with absolute indexes: a top, then its children, then the next
 * top. FirstIndexes caches each top's absolute index; every add and Clear marks it stale, and the
 * next AbsoluteIndex or NodeAt call rebuilds it. AddTop hands out child -1 for a top node.
 */
#include "app/contents/tree_store.h"

#include <algorithm>
#include <stdexcept>

namespace brindle {

void TreeStore::Clear() {
    arena_.clear();
    // Emptying alone would keep the capacity a big earlier file needed; shrink_to_fit gives it
    // back.
    arena_.shrink_to_fit();
    tops_.clear();
    tops_.shrink_to_fit();
    childTotal_ = 0;
    firstIndexValid_ = false;
}

TreeStore::TextRef TreeStore::Store(std::string_view text) {
    // The offset is taken before the append, so it names the text's first byte; an arena holding
    // "ab" stores "cde" as {2, 3}.
    TextRef ref{arena_.size(), static_cast<uint32_t>(text.size())};
    arena_.append(text);
    return ref;
}

NodeRef TreeStore::AddTop(std::string_view text) {
    tops_.push_back(TopNode{Store(text), {}});
    firstIndexValid_ = false;
    return NodeRef{static_cast<int32_t>(tops_.size() - 1), -1};
}

NodeRef TreeStore::AddChild(NodeRef parent, std::string_view text) {
    if (!parent.IsTop() || parent.top >= TopCount())
        throw std::out_of_range("tree node has no such parent");
    auto& children = tops_[static_cast<size_t>(parent.top)].children;
    children.push_back(Store(text));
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
    // A top reference carries child -1, below any count, so it passes whenever its top exists.
    return node.child < ChildCount(node.top);
}

std::string_view TreeStore::Text(NodeRef node) const {
    if (!Contains(node))
        return {};
    const TopNode& top = tops_[static_cast<size_t>(node.top)];
    const TextRef& ref = node.IsTop() ? top.text : top.children[static_cast<size_t>(node.child)];
    // Only offsets are kept, so references survive the arena growing; the returned view itself
    // points into arena_ and lasts only until the next add or Clear.
    return std::string_view(arena_).substr(ref.offset, ref.length);
}

const std::vector<int64_t>& TreeStore::FirstIndexes() const {
    if (!firstIndexValid_) {
        firstIndex_.resize(tops_.size());
        int64_t next = 0;
        for (size_t i = 0; i < tops_.size(); ++i) {
            firstIndex_[i] = next;
            // Each top takes one index plus one per child; tops with 2, 0 and 1 children start at
            // 0, 3 and 4.
            next += 1 + static_cast<int64_t>(tops_[i].children.size());
        }
        firstIndexValid_ = true;
    }
    return firstIndex_;
}

int64_t TreeStore::AbsoluteIndex(NodeRef node) const {
    if (!Contains(node))
        return -1;
    return FirstIndexes()[static_cast<size_t>(node.top)] + (node.IsTop() ? 0 : node.child + 1);
}

std::optional<NodeRef> TreeStore::NodeAt(int64_t absoluteIndex) const {
    if (absoluteIndex < 0 || absoluteIndex >= NodeCount())
        return std::nullopt;
    const auto& first = FirstIndexes();
    // The top that owns the index is the one before the first top starting after it; the range
    // check above makes first non-empty with first[0] = 0, so that top exists. With starts {0, 3,
    // 4}, index 2 gives top 0, offset 2, child 1; index 3 gives top 1, offset 0, child -1, the top
    // itself.
    auto it = std::upper_bound(first.begin(), first.end(), absoluteIndex);
    auto top = static_cast<int32_t>(it - first.begin() - 1);
    int64_t offset = absoluteIndex - first[static_cast<size_t>(top)];
    return NodeRef{top, static_cast<int32_t>(offset - 1)};
}

} // namespace brindle
