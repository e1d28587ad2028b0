// The tree shows its current node and whether it has the keyboard focus:
// while it has, a dotted focus rectangle on the current node and the
// selection in the palette's active colours; without, the selection stays,
// in the inactive colours.

#include "qt/grid_view.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"
#include "tests/gui/form_fixture.h"

#include <QApplication>

#include <vector>

namespace brindle::qt::testing {
namespace {

const QColor kActiveSelection(0x00, 0x00, 0xC0);
const QColor kInactiveSelection(0xC0, 0xC0, 0xC0);
// The dotted rectangle is drawn in the selection colour's opposite.
const QColor kFocusDots(0xFF, 0xFF, 0x3F);

int PixelsOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

class TreeFocus : public SampleFormTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleFormTest::SetUp());

        QPalette colours = tree().palette();
        colours.setColor(QPalette::Active, QPalette::Highlight, kActiveSelection);
        colours.setColor(QPalette::Inactive, QPalette::Highlight, kInactiveSelection);
        colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        tree().setPalette(colours);

        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.SelectNode(form.TreeItems().Store().NodeAt(3));
        ProcessEvents();
    }

    TreeView& tree() { return *controls().treeView1; }
    QImage CurrentNode() {
        ProcessEvents();
        const QRect node = tree().visualRect(tree().currentIndex());
        return tree().viewport()->grab(node).toImage();
    }
};

TEST_F(TreeFocus, CurrentNodeShowsWhetherTheTreeHasTheFocus) {
    struct Case {
        const char* what;
        QWidget* focus;
        bool treeFocused;
    };
    for (const Case& c : std::vector<Case>{
             {"tree", &tree(), true},
             {"grid", controls().valueListEditor1, false},
             {"tree again", &tree(), true},
         }) {
        SCOPED_TRACE(c.what);
        c.focus->setFocus(Qt::MouseFocusReason);
        ProcessEvents();
        ASSERT_EQ(tree().hasFocus(), c.treeFocused);
        const QImage node = CurrentNode();
        EXPECT_EQ(PixelsOf(node, kActiveSelection) > 0, c.treeFocused);
        EXPECT_EQ(PixelsOf(node, kFocusDots) > 0, c.treeFocused);
        EXPECT_EQ(PixelsOf(node, kInactiveSelection) > 0, !c.treeFocused);
    }
}

} // namespace
} // namespace brindle::qt::testing
