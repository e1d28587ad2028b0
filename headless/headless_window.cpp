/*
 * Clearing the tree drops the selection first, and selecting checks that the node exists, so the
 * selection never names a node the tree lacks.
 */
#include "headless/headless_window.h"

#include <stdexcept>

namespace brindle {

void HeadlessWindow::TreeClear(std::shared_ptr<const TreeLabels> labels) {
    selected_.reset();
    tree_.Clear(std::move(labels));
}

void HeadlessWindow::SelectNode(std::optional<NodeRef> node) {
    if (node && !tree_.Contains(*node))
        throw std::out_of_range("no such tree node");
    selected_ = node;
}

} // namespace brindle
