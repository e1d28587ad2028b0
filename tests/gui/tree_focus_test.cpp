// The tree shows its current node and whether it has the keyboard focus:
// while it has, a dotted focus rectangle on the current node and the
// selection in the palette's active colours; without, the selection stays,
// in the inactive colours. Entered from the keyboard with no current node,
// it selects its first node, and the arrow keys go on from there.

#include "qt/grid_view.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"
#include "tests/fixture/platform_files.h"
#include "tests/gui/form_fixture.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

#include <vector>

namespace brindle::qt::testing {
namespace {

// These highlight colours are put in the tree's palette in SetUp, so a grab can tell the two
// selection states apart by exact pixel colour.
const QColor kActiveSelection(0x00, 0x00, 0xC0);
const QColor kInactiveSelection(0xC0, 0xC0, 0xC0);
// The dotted rectangle is drawn in the selection colour's opposite.
const QColor kFocusDots(0xFF, 0xFF, 0x3F);

int PixelsOf(const QImage& image, QColor colour) {
    // Only pixels exactly equal to the colour are counted; a blended shade does not count.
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

        // Active and inactive highlights and their text get distinct colours, so the focused and
        // unfocused looks cannot be confused.
        QPalette colours = tree().palette();
        colours.setColor(QPalette::Active, QPalette::Highlight, kActiveSelection);
        colours.setColor(QPalette::Inactive, QPalette::Highlight, kInactiveSelection);
        colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        tree().setPalette(colours);

        form.show();
        form.activateWindow();
        // The window is shown and made active, since the focus can only land in an active window.
        QApplication::setActiveWindow(&form);
        // Node 3 is selected so the tree has a current node to draw in both states.
        form.SelectNode(form.TreeItems().Store().NodeAt(3));
        ProcessEvents();
    }

    TreeView& tree() { return *controls().treeView1; }
    QImage CurrentNode() {
        ProcessEvents();
        // Only the current node's rectangle is grabbed, after pending paints have run.
        const QRect node = tree().visualRect(tree().currentIndex());
        return tree().viewport()->grab(node).toImage();
    }
};

TEST_F(TreeFocus, CurrentNodeShowsWhetherTheTreeHasTheFocus) {
    SKIP_ON_WINDOWS("offscreen on Windows no window becomes active, which focus hangs on");
    struct Case {
        const char* what;
        QWidget* focus;
        bool treeFocused;
    };
    // Focus moves from the tree to the grid and back, so the focused look has to return after
    // being lost.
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
        // Focused, the node shows the active blue and the focus dots; unfocused, it shows only the
        // inactive grey.
        EXPECT_EQ(PixelsOf(node, kActiveSelection) > 0, c.treeFocused);
        EXPECT_EQ(PixelsOf(node, kFocusDots) > 0, c.treeFocused);
        EXPECT_EQ(PixelsOf(node, kInactiveSelection) > 0, !c.treeFocused);
    }
}

// The window after an open, no node selected yet, with each node that
// becomes current recorded (the selection handler runs on each).
class TreeKeyboardEntry : public SampleFormTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleFormTest::SetUp());
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ProcessEvents();
        // The recorder is connected only after checking that no node is current, so it starts
        // empty.
        ASSERT_FALSE(tree().currentIndex().isValid());
        QObject::connect(
            tree().selectionModel(), &QItemSelectionModel::currentChanged,
            [this](const QModelIndex& current) { madeCurrent.push_back(Text(current)); });
    }

    TreeView& tree() { return *controls().treeView1; }
    static std::string Text(const QModelIndex& index) {
        return index.data().toString().toStdString();
    }
    std::string TopNode(int row) { return Text(tree().model()->index(row, 0)); }
    // The node shown selected; empty when none is.
    std::string Selected() {
        const QModelIndexList selected = tree().selectionModel()->selectedIndexes();
        // With zero or several nodes selected this gives an empty string.
        return selected.size() == 1 ? Text(selected.front()) : std::string();
    }
    void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Events are processed after the click so the selection handlers have run before anything
        // is checked.
        QTest::keyClick(widget, key, modifiers);
        ProcessEvents();
    }

    std::vector<std::string> madeCurrent;
};

TEST_F(TreeKeyboardEntry, TheFirstNodeIsSelectedAndTheArrowsGoOnFromIt) {
    struct Case {
        const char* what;
        QWidget* from;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : std::vector<Case>{
             {"Tab from the open button", controls().button1, Qt::NoModifier},
             {"Shift+Tab from the string table", controls().valueListEditor1, Qt::ShiftModifier},
         }) {
        SCOPED_TRACE(c.what);
        // Clearing the selection model drops the current node too, so each case enters with none.
        tree().selectionModel()->clear();
        c.from->setFocus(Qt::OtherFocusReason);
        ProcessEvents();
        madeCurrent.clear();

        // Either Tab direction has to bring the focus into the tree and select its first node.
        Key(c.from, Qt::Key_Tab, c.modifiers);
        ASSERT_TRUE(tree().hasFocus());
        EXPECT_EQ(Selected(), TopNode(0));
        // Only the first node became current on entry, once, and its text is shown in the main
        // view.
        EXPECT_EQ(madeCurrent, std::vector<std::string>{TopNode(0)});
        EXPECT_THAT(MainText(), ::testing::HasSubstr(TopNode(0)));

        Key(&tree(), Qt::Key_Down);
        EXPECT_EQ(Selected(), TopNode(1));
        Key(&tree(), Qt::Key_Up);
        EXPECT_EQ(Selected(), TopNode(0));
        // Up on the first node goes nowhere and adds nothing to the record, which therefore holds
        // three entries.
        Key(&tree(), Qt::Key_Up);
        EXPECT_EQ(Selected(), TopNode(0));
        EXPECT_EQ(madeCurrent, (std::vector<std::string>{TopNode(0), TopNode(1), TopNode(0)}));
    }
}

TEST_F(TreeKeyboardEntry, AClickSelectsTheNodeItHitsOnly) {
    const QRect third = tree().visualRect(tree().model()->index(2, 0));
    // A click on the third top-level row has to make only that node current, with no first-node
    // selection before it.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    ProcessEvents();
    ASSERT_TRUE(tree().hasFocus());
    EXPECT_EQ(Selected(), TopNode(2));
    EXPECT_EQ(madeCurrent, std::vector<std::string>{TopNode(2)});
}

TEST_F(TreeKeyboardEntry, ACurrentNodeStaysWhenTheFocusComesBack) {
    form.SelectNode(form.TreeItems().Store().NodeAt(3));
    controls().button1->setFocus(Qt::OtherFocusReason);
    ProcessEvents();
    const std::string selected = Selected();
    ASSERT_NE(selected, "");
    madeCurrent.clear();

    // Coming back by Tab keeps the node already current and makes no node current again.
    Key(controls().button1, Qt::Key_Tab);
    ASSERT_TRUE(tree().hasFocus());
    EXPECT_EQ(Selected(), selected);
    EXPECT_EQ(madeCurrent, std::vector<std::string>{});
}

// With nothing open the tree has no nodes, yet it still takes the focus, leaving nothing current
// or selected.
TEST_F(FormTest, AnEmptyTreeTakesTheFocusWithNothingSelected) {
    SKIP_ON_WINDOWS("offscreen on Windows no window becomes active, which focus hangs on");
    form.show();
    controls().button1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(controls().button1, Qt::Key_Tab);
    ProcessEvents();
    ASSERT_TRUE(controls().treeView1->hasFocus());
    EXPECT_FALSE(controls().treeView1->currentIndex().isValid());
    EXPECT_TRUE(controls().treeView1->selectionModel()->selectedIndexes().isEmpty());
}

} // namespace
} // namespace brindle::qt::testing
