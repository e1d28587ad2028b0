#pragma once
// TreeView1: types and their entries, with connecting lines and expand
// buttons, labels read-only, nodes in the order they were added. The current
// node has a focus rectangle while the tree has the focus; the selection is
// drawn in the palette's active colours only then (Qt's own rule). Given the
// focus from the keyboard with no current node, the tree selects its first
// node.

#include <QTreeView>

#include <memory>

class QStyle;

namespace brindle::qt {

class TreeView : public QTreeView {
public:
    static constexpr int kIndent = 19;

    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<QStyle> style_;
};

} // namespace brindle::qt
