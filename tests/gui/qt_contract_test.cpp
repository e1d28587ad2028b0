#include "qt/form_xom.h"
#include "qt/form_xom_window.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"
#include "tests/contract/window_contract.h"

#include <QItemSelectionModel>

namespace brindle::contract {
namespace {

using qt::TFormXom;

// A click in the tree: the view's current node changes, and the window
// learns of it the way it learns of a user's click.
void ClickInTree(TFormXom& form, std::optional<NodeRef> node) {
    form.Flush();
    QItemSelectionModel* selection = form.Widgets().treeView1->selectionModel();
    if (!node) {
        selection->clearCurrentIndex();
        return;
    }
    QModelIndex index = form.TreeItems().IndexOf(*node);
    ASSERT_TRUE(index.isValid());
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// The widget and its adapter, alive as long as the window under test.
struct QtWindow {
    TFormXom form;
    qt::FormXomWindow ops{form};
};

WindowUnderTest MakeQtWindow() {
    auto window = std::make_shared<QtWindow>();
    window->ops.AnswerDialogsFromQueueOnly(true);
    return WindowUnderTest{
        std::shared_ptr<WindowOps>(window, &window->ops),
        [window](std::optional<std::string> path) {
            window->ops.AnswerNextDialog(std::move(path));
        },
        [window](std::optional<NodeRef> node) { ClickInTree(window->form, node); },
    };
}

INSTANTIATE_TEST_SUITE_P(Qt, WindowContract, ::testing::Values(WindowFactory{"Qt", MakeQtWindow}),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace brindle::contract
