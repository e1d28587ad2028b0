// Whatever the theme's colours, the views stay readable: the text view keeps
// its fixed black text on white paper, the tree and the grid take the
// theme's text and background, and the tree's lines show on its background.

#include "qt/grid_view.h"
#include "qt/text_view.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"
#include "tests/gui/colour_contrast.h"
#include "tests/gui/form_fixture.h"

#include <vector>

namespace brindle::qt::testing {
namespace {

struct Theme {
    const char* name;
    QPalette palette;
};

std::vector<Theme> Themes() {
    return {{"light", QApplication::palette()}, {"dark", DarkPalette()}};
}

class ThemedViews : public SampleFormTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleFormTest::SetUp());
        form.show();
        ProcessEvents();
    }

    static QImage Shot(QWidget* widget) {
        ProcessEvents();
        return widget->grab().toImage();
    }
};

TEST_F(ThemedViews, TextTreeAndGridStayReadable) {
    struct View {
        const char* name;
        QWidget* viewport;
    };
    const std::vector<View> views{
        {"tree", controls().treeView1->viewport()},
        {"grid", controls().valueListEditor1->viewport()},
        {"text", controls().richEdit1->viewport()},
    };
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.name);
        AppPalette applied(theme.palette);
        for (const View& view : views) {
            SCOPED_TRACE(view.name);
            const QImage shot = Shot(view.viewport);
            const QColor background = CommonestColour(shot, shot.rect());
            EXPECT_GE(StrongestContrast(shot, shot.rect(), background), 4.5);
        }
        EXPECT_EQ(CommonestColour(Shot(views[2].viewport), views[2].viewport->rect()).name(),
                  "#ffffff")
            << "the text view's paper";
    }
}

TEST_F(ThemedViews, TreeLinesShowOnTheTreesBackground) {
    TreeView& tree = *controls().treeView1;
    const QRect first = tree.visualRect(form.TreeItems().index(0, 0));
    const QRect second = tree.visualRect(form.TreeItems().index(1, 0));
    ASSERT_TRUE(first.isValid() && second.isValid());
    // The line from the first type's button down to the next one's, in the
    // middle of the branch area left of the labels.
    const int x = first.left() - TreeView::kIndent + TreeView::kIndent / 2;
    const int top = first.top() + first.height() / 2 + 5;
    const int bottom = second.top() + second.height() / 2 - 5;
    ASSERT_LT(top, bottom);
    const QRect line(x, top, 1, bottom - top);
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.name);
        AppPalette applied(theme.palette);
        const QImage shot = Shot(tree.viewport());
        const QColor background = CommonestColour(shot, shot.rect());
        EXPECT_GE(StrongestContrast(shot, line, background), 3.0);
    }
}

} // namespace
} // namespace brindle::qt::testing
