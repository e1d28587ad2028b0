#pragma once
// The tree's nodes as plain data: type nodes in order, each with its entry
// nodes in order. A node is the key it was added with, four bytes; its label
// is made by the tree's labels when asked, so a container with millions of
// entries costs a few bytes per node.

#include "window/window_contents.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class TreeStore {
public:
    void Clear(std::shared_ptr<const TreeLabels> labels);
    NodeRef AddTop(uint32_t key);
    NodeRef AddChild(NodeRef parent, uint32_t key);

    int32_t TopCount() const { return static_cast<int32_t>(tops_.size()); }
    int32_t ChildCount(int32_t top) const;
    int64_t NodeCount() const { return static_cast<int64_t>(tops_.size()) + childTotal_; }
    bool Contains(NodeRef node) const;

    // The node's label (Windows-1252); empty for a node the tree does not
    // hold.
    std::string Text(NodeRef node) const;
    int64_t AbsoluteIndex(NodeRef node) const;
    std::optional<NodeRef> NodeAt(int64_t absoluteIndex) const;

private:
    struct TopNode {
        uint32_t key = 0;
        std::vector<uint32_t> children;
    };

    const std::vector<int64_t>& FirstIndexes() const;

    std::shared_ptr<const TreeLabels> labels_;
    std::vector<TopNode> tops_;
    int64_t childTotal_ = 0;
    // Absolute index of each type node, rebuilt lazily after the tree changed.
    mutable std::vector<int64_t> firstIndex_;
    mutable bool firstIndexValid_ = false;
};

} // namespace brindle
