/*
 * Describes a tree node by its type label, which of the same-labelled type nodes it is, and its
 * entry row, and finds such a description again in a tree.
 */
#include "window/node_place.h"

namespace brindle {

NodePlace PlaceOfNode(const WindowOps& window, NodeRef node) {
    const NodeRef type{node.top, -1};
    NodePlace place{window.NodeText(type), 0, node.child};
    for (int32_t top = 0; top < node.top; ++top)
        if (window.NodeText(NodeRef{top, -1}) == place.typeLabel)
            ++place.occurrence;
    return place;
}

std::optional<NodeRef> FindNodePlace(const WindowOps& window, const NodePlace& place) {
    int32_t seen = 0;
    for (int32_t top = 0; top < window.TreeTopCount(); ++top) {
        // Short-circuiting means seen counts only matching labels; the match numbered occurrence
        // alone decides, so a missing entry gives nullopt rather than a later type node.
        if (window.NodeText(NodeRef{top, -1}) != place.typeLabel || seen++ != place.occurrence)
            continue;
        if (place.child < 0)
            return NodeRef{top, -1};
        if (place.child < window.TreeChildCount(top))
            return NodeRef{top, place.child};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace brindle
