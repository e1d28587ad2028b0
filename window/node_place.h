#pragma once
// A tree node described so it can be found again in the tree of another
// open of the same file: by its type node's label (the k-th type node of
// that label) and, for an entry node, by its position among that type's
// entries.

#include "window/window_ops.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brindle {

struct NodePlace {
    std::string typeLabel;
    int32_t occurrence = 0; // among the type nodes labelled typeLabel, from 0
    int32_t child = -1;     // -1: the type node itself
    friend bool operator==(const NodePlace&, const NodePlace&) = default;
};

NodePlace PlaceOfNode(const WindowOps& window, NodeRef node);
// The node at place in the window's tree, or nullopt when the tree holds no
// type node of that label and occurrence, or that type no such entry.
std::optional<NodeRef> FindNodePlace(const WindowOps& window, const NodePlace& place);

} // namespace brindle
