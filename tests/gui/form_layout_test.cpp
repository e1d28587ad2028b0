// Where every control sits, how the window's parts follow a bigger window,
// the splitter, the grid's columns and the keyboard order.

#include "qt/grid_view.h"
#include "qt/picture_view.h"
#include "qt/splitter.h"
#include "qt/status_bar.h"
#include "qt/text_view.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"
#include "tests/gui/form_fixture.h"

#include "tests/fixture/platform_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

namespace brindle::qt::testing {
namespace {

QWidget* Control(TFormXom& form, const char* name) {
    // Finds a control by object name anywhere under the form; null when there is none.
    return form.findChild<QWidget*>(QString::fromLatin1(name));
}

// One control's expected parent, by object name, and its geometry in that parent's coordinates.
struct Placement {
    const char* name;
    const char* container;
    QRect geometry;
};

// Shown, as a user sees it: a hidden window lays nothing out.
class ShownForm : public FormTest {
protected:
    // The window is shown and events processed before each test, since layout is only computed
    // once shown.
    void SetUp() override {
        form.show();
        ProcessEvents();
    }
};

using FormLayout = ShownForm;

// Checks the form size, each control's parent and geometry, and that Image1 sits in the scroll
// box's content widget at zero size before any picture.
TEST_F(FormLayout, EveryControlSitsInItsContainerAtItsFormPlace) {
    ASSERT_EQ(form.size(), QSize(433, 428));
    EXPECT_EQ(form.objectName(), "FormXom");
    for (const Placement& p : std::vector<Placement>{
             {"Button1", "FormXom", {8, 8, 105, 33}},
             {"CheckBox1", "FormXom", {128, 16, 17, 17}},
             {"Button3", "FormXom", {152, 8, 129, 33}},
             {"Button2", "FormXom", {288, 8, 129, 33}},
             {"Panel1", "FormXom", {8, 48, 415, 361}},
             {"TreeView1", "Panel1", {1, 1, 212, 359}},
             {"Splitter1", "Panel1", {213, 1, 3, 359}},
             {"Panel2", "Panel1", {216, 1, 198, 359}},
             {"ValueListEditor1", "Panel2", {1, 1, 196, 184}},
             {"RichEdit1", "Panel2", {1, 185, 196, 173}},
             {"ScrollBox1", "Panel2", {0, 184, 201, 177}},
             {"StatusBar1", "FormXom", {0, 409, 433, 19}},
         }) {
        SCOPED_TRACE(p.name);
        QWidget* control = Control(form, p.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), p.container);
        // Geometry is relative to the parent; RichEdit1's area lies within ScrollBox1's, which is
        // how the text view can cover the picture.
        EXPECT_EQ(control->geometry(), p.geometry);
    }
    QWidget* image = Control(form, "Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parentWidget(), controls().scrollBox1->widget());
    EXPECT_EQ(image->size(), QSize(0, 0));
}

// Startup state: title, button texts, only the save-image button disabled, no default buttons, the
// switch checked with no text, an empty tree, one empty grid row under Key and Value, one empty
// bold black text line and two empty status panels.
TEST_F(FormLayout, StartsWithNoFileOpen) {
    EXPECT_EQ(form.windowTitle(), "Brindle for Worms3D v1.5 by Tolvanek");
    EXPECT_EQ(controls().button1->text(), "Open *.xom");
    EXPECT_EQ(controls().button2->text(), "Save selected data");
    EXPECT_EQ(controls().button3->text(), "Save image as *.tga");
    EXPECT_TRUE(controls().button1->isEnabled());
    EXPECT_TRUE(controls().button2->isEnabled());
    EXPECT_FALSE(controls().button3->isEnabled());
    EXPECT_TRUE(controls().checkBox1->isChecked());
    EXPECT_TRUE(controls().checkBox1->text().isEmpty());
    for (QPushButton* button : {controls().button1, controls().button2, controls().button3}) {
        // No button is default or auto-default, so Enter in another control presses none of them.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }

    EXPECT_EQ(form.TreeItems().rowCount(), 0);
    const QAbstractItemModel* grid = controls().valueListEditor1->model();
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Key");
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Value");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->index(0, 0).data().toString(), "");
    EXPECT_EQ(grid->index(0, 1).data().toString(), "");

    EXPECT_FALSE(controls().richEdit1->isHidden());
    EXPECT_EQ(controls().richEdit1->LineCount(), 1);
    EXPECT_EQ(controls().richEdit1->Line(0), "");
    EXPECT_TRUE(controls().richEdit1->ViewFont().bold());
    EXPECT_EQ(controls().richEdit1->Format().colour, 0x000000u);

    StatusBar& bar = *controls().statusBar1;
    ASSERT_EQ(bar.Panels().Count(), 2);
    EXPECT_TRUE(bar.Panel(0)->text().isEmpty());
    EXPECT_TRUE(bar.Panel(1)->text().isEmpty());
}

// Panel 0 ends at x 249 at most and panel 1 starts at 250 and reaches the bar's last pixel, so at
// width 700 it ends at 699.
TEST_F(FormLayout, StatusPanelsCoverTheBarFromTheLeftToTheRightEnd) {
    for (int width : {433, 700}) {
        SCOPED_TRACE(width);
        form.resize(width, 428);
        StatusBar& bar = *controls().statusBar1;
        EXPECT_EQ(bar.width(), width);
        EXPECT_EQ(bar.Panel(0)->x(), 0);
        EXPECT_LE(bar.Panel(0)->geometry().right(), 249);
        EXPECT_EQ(bar.Panel(1)->x(), 250);
        EXPECT_EQ(bar.Panel(1)->geometry().right(), width - 1);
    }
}

// The anchoring rules, for a window grown by (dx, dy).
void ExpectGrownLayout(TFormXom& form, int dx, int dy) {
    // Buttons and switch keep their places; Panel1, the tree and the status bar stretch; the
    // splitter and Panel2 move right by dx; grid and scroll box keep their size; the text view
    // grows only in height.
    const TFormXom::Controls& c = form.Widgets();
    EXPECT_EQ(c.button1->geometry(), QRect(8, 8, 105, 33));
    EXPECT_EQ(c.checkBox1->geometry(), QRect(128, 16, 17, 17));
    EXPECT_EQ(c.button3->geometry(), QRect(152, 8, 129, 33));
    EXPECT_EQ(c.button2->geometry(), QRect(288, 8, 129, 33));
    // Panel1 ends just above the status bar, 10 from the right.
    EXPECT_EQ(c.panel1->geometry(), QRect(8, 48, 415 + dx, 361 + dy));
    // Panel1 at y 48 with height 361 + dy ends at 408 + dy, right above the status bar at 409 +
    // dy.
    EXPECT_EQ(c.panel1->geometry().bottom() + 1, c.statusBar1->y());
    EXPECT_EQ(c.statusBar1->geometry(), QRect(0, 409 + dy, 433 + dx, 19));
    EXPECT_EQ(c.treeView1->geometry(), QRect(1, 1, 212 + dx, 359 + dy));
    EXPECT_EQ(c.splitter1->geometry(), QRect(213 + dx, 1, 3, 359 + dy));
    EXPECT_EQ(c.panel2->geometry(), QRect(216 + dx, 1, 198, 359 + dy));
    EXPECT_EQ(c.valueListEditor1->geometry(), QRect(1, 1, 196, 184));
    EXPECT_EQ(c.richEdit1->geometry(), QRect(1, 185, 196, 173 + dy));
    EXPECT_EQ(c.scrollBox1->geometry(), QRect(0, 184, 201, 177));
    // The last status panel ends at the bar's last pixel, 432 + dx.
    EXPECT_EQ(c.statusBar1->Panel(1)->geometry().right(), 433 + dx - 1);
}

// Grows by 300 by 100 and then restores, checking the anchors both ways.
TEST_F(FormLayout, GrownWindowGivesTheTreeTheWidthAndPanelsTheHeight) {
    form.resize(433 + 300, 428 + 100);
    ExpectGrownLayout(form, 300, 100);
    form.resize(433, 428);
    ExpectGrownLayout(form, 0, 0);
}

TEST_F(FormLayout, MaximisedWindowGivesTheControlsTheRoomAndRestoringTakesItBack) {
    SKIP_ON_WINDOWS(
        "a window manager's size hints and maximising: offscreen on Windows has neither");
    form.showMaximized();
    ProcessEvents();
    ASSERT_TRUE(form.isMaximized());
    ASSERT_GT(form.width(), 433);
    ASSERT_GT(form.height(), 428);
    // The growth is whatever maximising gave, measured from the form size.
    ExpectGrownLayout(form, form.width() - 433, form.height() - 428);

    form.showNormal();
    ProcessEvents();
    // Restoring must return exactly to the form size.
    EXPECT_EQ(form.size(), QSize(433, 428));
    ExpectGrownLayout(form, 0, 0);
}

// What the window manager is told: the minimum is the form size and every
// larger size is a whole increment away, further than any screen reaches;
// the maximum is left open, so maximising stays on offer.
void ExpectHintsHoldTheFormSize(const QWindow& window) {
    EXPECT_EQ(window.minimumSize(), QSize(433, 428));
    EXPECT_EQ(window.baseSize(), QSize(433, 428));
    // An increment of at least 32767 each way leaves no reachable size between the minimum and the
    // next step.
    EXPECT_GE(window.sizeIncrement().width(), 32767);
    EXPECT_GE(window.sizeIncrement().height(), 32767);
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// While maximised or full screen every hint is back at its default, so the window manager can size
// freely.
void ExpectNoSizeHints(const QWindow& window) {
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    EXPECT_EQ(window.baseSize(), QSize(0, 0));
    EXPECT_EQ(window.sizeIncrement(), QSize(0, 0));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Hints are checked shown, maximised, restored and full screen; they must hold the form size only
// in the normal state.
TEST_F(FormLayout, SizeHintsHoldTheFormSizeExceptWhileMaximised) {
    SKIP_ON_WINDOWS(
        "a window manager's size hints and maximising: offscreen on Windows has neither");
    const QWindow& handle = *form.windowHandle();
    {
        SCOPED_TRACE("shown");
        ExpectHintsHoldTheFormSize(handle);
    }
    form.showMaximized();
    ProcessEvents();
    {
        SCOPED_TRACE("maximised");
        ExpectNoSizeHints(handle);
    }
    form.showNormal();
    ProcessEvents();
    {
        SCOPED_TRACE("restored");
        ExpectHintsHoldTheFormSize(handle);
        EXPECT_EQ(form.size(), QSize(433, 428));
    }
    form.showFullScreen();
    ProcessEvents();
    {
        SCOPED_TRACE("full screen");
        ExpectNoSizeHints(handle);
    }
}

// A size the window system imposes against the hints, as a window manager
// that ignores them does.
void ResizeFromOutside(TFormXom& form, QSize size) {
    // Resizes the native window directly, past the widget, then keeps the event loop running for
    // three snap-back intervals so a delayed restore has time to happen.
    form.windowHandle()->resize(size);
    QElapsedTimer waited;
    waited.start();
    // Processes events in slices of at most 10 milliseconds until the time has passed.
    while (waited.elapsed() < 3 * TFormXom::kSnapBackMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// An imposed 600 by 500 must snap back to the form size with the normal layout, while a maximised
// window resized to its own size keeps it.
TEST_F(FormLayout, BorderIsFixedButAMaximisedWindowKeepsItsRoom) {
    SKIP_ON_WINDOWS(
        "a window manager's size hints and maximising: offscreen on Windows has neither");
    ResizeFromOutside(form, QSize(600, 500));
    EXPECT_EQ(form.size(), QSize(433, 428));
    ExpectGrownLayout(form, 0, 0);

    form.showMaximized();
    ProcessEvents();
    const QSize maximised = form.size();
    ASSERT_NE(maximised, QSize(433, 428));
    ResizeFromOutside(form, maximised);
    EXPECT_EQ(form.size(), maximised);
}

class TabOrder : public ShownForm {
protected:
    // Activates the window and puts focus on Button1, so the Tab round starts from a known place;
    // the assert stops the test if focus could not be set.
    void SetUp() override {
        ShownForm::SetUp();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ProcessEvents();
        controls().button1->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), controls().button1);
    }
};

// From Button1, six Tabs go round once and end back on it; Button3, disabled at startup, is passed
// over.
TEST_F(TabOrder, TabVisitsTheControlsInOrderSkippingDisabledOnes) {
    EXPECT_EQ(TabRound(form, 6),
              (std::vector<std::string>{"TreeView1", "ValueListEditor1", "RichEdit1", "Button2",
                                        "CheckBox1", "Button1"}));
}

// Enabling Button3 puts it in the round after Button2, and hiding the text view takes RichEdit1
// out.
TEST_F(TabOrder, EnabledSaveImageButtonAndHiddenTextViewChangeTheRound) {
    window.SaveImageSetEnabled(true);
    window.TextSetVisible(false);
    EXPECT_EQ(TabRound(form, 6),
              (std::vector<std::string>{"TreeView1", "ValueListEditor1", "Button2", "Button3",
                                        "CheckBox1", "Button1"}));
}

class GridColumns : public ShownForm {
protected:
    // Column widths come from the grid's horizontal header and are compared with the viewport
    // width, the room inside frame and scroll bar.
    int KeyWidth() const { return controls().valueListEditor1->horizontalHeader()->sectionSize(0); }
    int ValueWidth() const {
        return controls().valueListEditor1->horizontalHeader()->sectionSize(1);
    }
    int InnerWidth() const { return controls().valueListEditor1->viewport()->width(); }
};

// Key starts at 30 and Value at 160; once Key changes, Value takes the inner width less Key less
// 2, so Key 55 leaves inner minus 57.
TEST_F(GridColumns, ValueColumnFillsTheInnerWidthLessTwo) {
    EXPECT_EQ(KeyWidth(), 30);
    EXPECT_EQ(ValueWidth(), 160);

    // The user moves the column border.
    controls().valueListEditor1->horizontalHeader()->resizeSection(0, 55);
    EXPECT_EQ(KeyWidth(), 55);
    EXPECT_EQ(ValueWidth(), InnerWidth() - 55 - 2);

    controls().valueListEditor1->horizontalHeader()->resizeSection(0, 30);
    form.SetPanel2Width(300);
    EXPECT_EQ(KeyWidth(), 30);
    EXPECT_EQ(ValueWidth(), InnerWidth() - 30 - 2);
    // 102 is the new Panel2 width of 300 less the initial 198; Key stays 30 and Value takes all of
    // it.
    EXPECT_EQ(ValueWidth(), 160 + 102);
}

// 199 rows overflow the grid's 184-pixel height, so the vertical scroll bar shows and takes
// viewport width; Value must shrink with it so no horizontal scroll bar appears.
TEST_F(GridColumns, ValueColumnMakesRoomForTheScrollBar) {
    auto rows = std::make_shared<StoredGridRows>();
    for (int row = 1; row < 200; ++row)
        rows->Append("01", "value");
    window.GridShow(rows);
    form.Flush();
    ProcessEvents();
    ASSERT_TRUE(controls().valueListEditor1->verticalScrollBar()->isVisible());
    // The inner width drops below 192 once the scroll bar takes its room.
    EXPECT_LT(InnerWidth(), 192);
    EXPECT_EQ(ValueWidth(), InnerWidth() - 30 - 2);
    EXPECT_FALSE(controls().valueListEditor1->horizontalScrollBar()->isVisible());
}

class SplitterDrag : public ShownForm {
protected:
    void Press(int globalX) { Send(QEvent::MouseButtonPress, globalX, Qt::LeftButton); }
    void Move(int globalX) { Send(QEvent::MouseMove, globalX, Qt::NoButton); }
    void Release(int globalX) { Send(QEvent::MouseButtonRelease, globalX, Qt::LeftButton); }
    // A whole drag: press at global x 1000, move by dx, release there; only the global x changes,
    // so the splitter has to work from global positions.
    void Drag(int dx) {
        Press(1000);
        Move(1000 + dx);
        Release(1000 + dx);
    }
    QWidget* Line() const { return form.findChild<QWidget*>("Splitter1Line"); }

private:
    void Send(QEvent::Type type, int globalX, Qt::MouseButton button) {
        Splitter* splitter = controls().splitter1;
        // The left button is held during press and move and none at release, as a real mouse
        // reports.
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The local position stays at (1, 10) and the global y at 300 for every event.
        QMouseEvent event(type, QPointF(1, 10), QPointF(globalX, 300), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(splitter, &event);
    }
};

// Each case starts Panel2 at 198 and checks the width after release within its limits; tree,
// splitter and Panel2 must stay adjacent and the scroll box keep its size.
TEST_F(SplitterDrag, ReleasingGivesPanel2TheNewWidthWithinItsLimits) {
    struct Case {
        int dx;
        int width;
    };
    // The tree keeps 30 of Panel1's 413 inner pixels; Panel2 never goes
    // below 30 and closes when dragged down to that.
    for (const Case& c : std::vector<Case>{
             {-50, 248}, {100, 98}, {167, 31}, {168, 0}, {500, 0}, {-182, 380}, {-400, 380}}) {
        SCOPED_TRACE(c.dx);
        form.SetPanel2Width(198);
        Drag(c.dx);
        // Dragging right by dx narrows Panel2 to 198 - dx: 100 gives 98 and 167 gives 31; 168
        // would reach 30, which closes it to 0. Dragging left widens it to at most 380, 413 less
        // 30 for the tree less 3 for the splitter, reached at -182.
        EXPECT_EQ(form.Panel2Width(), c.width);
        EXPECT_EQ(controls().panel2->width(), c.width);
        EXPECT_EQ(controls().splitter1->geometry().right() + 1, controls().panel2->x());
        EXPECT_EQ(controls().treeView1->width(), controls().splitter1->x() - 1);
        EXPECT_EQ(controls().scrollBox1->size(), QSize(201, 177));
    }
}

TEST_F(SplitterDrag, LineMarksTheBorderUntilReleaseAndEscapeCancels) {
    // While dragging, a line marks the new border: Panel2's left edge 216, moved by -40, less the
    // splitter width 3, gives x 173.
    Press(1000);
    Move(1000 - 40);
    ASSERT_NE(Line(), nullptr);
    EXPECT_TRUE(Line()->isVisible());
    EXPECT_EQ(Line()->x(), 216 - 40 - 3);
    EXPECT_EQ(form.Panel2Width(), 198) << "the width changes on release only";

    // Escape sent to the tree view cancels the drag: the line hides and the later release leaves
    // the width at 198.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(controls().treeView1, &escape);
    EXPECT_FALSE(Line()->isVisible());
    Release(1000 - 40);
    EXPECT_EQ(form.Panel2Width(), 198);
}

} // namespace
} // namespace brindle::qt::testing
