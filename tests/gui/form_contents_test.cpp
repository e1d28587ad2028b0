// The widgets follow the window's stored contents: tree and grid rows,
// the text view, the picture, the status panels and the selection.

#include "qt/grid_model.h"
#include "qt/grid_view.h"
#include "qt/picture_view.h"
#include "qt/status_bar.h"
#include "qt/text_view.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"
#include "tests/gui/form_fixture.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace brindle::qt::testing {
namespace {

// Fixture over FormTest that reads the tree model and the grid's model straight from the form, so
// each test can compare what the widgets hold with what it put into the window's store.
class FormContents : public FormTest {
protected:
    QString TreeText(const QModelIndex& index) const { return index.data().toString(); }
    const TreeModel& tree() const { return form.TreeItems(); }
    // The grid is read through the value list editor's own model, so the rows counted are those
    // the view paints, including the single empty row it shows when no rows are listed.
    const QAbstractItemModel& grid() const { return *controls().valueListEditor1->model(); }
};

// Entries go into the store through texts, but the model must stay empty until Flush publishes
// them; afterwards top rows, child rows and the mapping between nodes and indexes are checked in
// both directions.
TEST_F(FormContents, TreeModelShowsTypesAndEntriesOncePublished) {
    NodeRef a = texts.AddTop("A(2)");
    NodeRef b = texts.AddTop("B(0)");
    texts.AddChild(a, "0x1 (caf\xE9)");
    texts.AddChild(a, "0x2 (\x80)");
    // Nothing has been flushed yet, so the model must report no top rows even though two types and
    // two entries are stored.
    EXPECT_EQ(tree().rowCount(), 0) << "rows reach the view when published";

    form.Flush();
    ASSERT_EQ(tree().rowCount(), 2);
    QModelIndex typeA = tree().index(0, 0);
    EXPECT_EQ(TreeText(typeA), "A(2)");
    EXPECT_EQ(TreeText(tree().index(1, 0)), "B(0)");
    ASSERT_EQ(tree().rowCount(typeA), 2);
    EXPECT_EQ(TreeText(tree().index(0, 0, typeA)), QString::fromUtf8("0x1 (café)"));
    EXPECT_EQ(TreeText(tree().index(1, 0, typeA)), QString::fromUtf8("0x2 (€)"));
    EXPECT_FALSE(tree().hasChildren(tree().index(1, 0)));
    // NodeOf maps a child index back to its node reference: the second child of A is {a.top, 1},
    // the top index of a with child index 1.
    EXPECT_EQ(tree().NodeOf(tree().index(1, 0, typeA)), (NodeRef{a.top, 1}));
    EXPECT_EQ(tree().IndexOf(b), tree().index(1, 0));

    // Clearing is checked without a Flush: the model has to drop its rows immediately, unlike
    // additions, which wait to be published.
    window.TreeClear(nullptr);
    EXPECT_EQ(tree().rowCount(), 0) << "a cleared tree is gone from the view at once";
}

// Store changes left without a Flush must be published by the event loop alone; InStep then
// reports the model matching the store.
TEST_F(FormContents, EventLoopPublishesWhatAHandlerLeft) {
    NodeRef a = texts.AddTop("A(1)");
    texts.AddChild(a, "a0");
    AppendRow("01", "alpha");
    ProcessEvents();
    EXPECT_TRUE(tree().InStep());
}

// Rows reach the view in pieces while the store grows; the handler checks that each announced last
// row lies inside what the store holds and that the model's row count already includes it.
TEST_F(FormContents, ViewNeverSeesRowsTheStoreDoesNotHold) {
    // Checked at every announcement, while the store keeps growing.
    int announcements = 0;
    QObject::connect(&tree(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex& parent, int, int last) {
                         ++announcements;
                         // A valid parent is a top row, so its row number is the top index whose
                         // child count is read; an invalid parent stands for the top level.
                         int32_t stored = parent.isValid() ? window.TreeChildCount(parent.row())
                                                           : window.TreeTopCount();
                         EXPECT_LT(last, stored);
                         // rowsInserted fires after the insertion, so rowCount must equal last +
                         // 1; a type's 400th entry, last 399, gives 400.
                         EXPECT_EQ(tree().rowCount(parent), last + 1);
                     });
    std::vector<NodeRef> types;
    for (int t = 0; t < 3; ++t)
        types.push_back(texts.AddTop("T(400)"));
    for (NodeRef type : types) {
        for (int e = 0; e < 400; ++e) {
            texts.AddChild(type, "entry");
            // Repainting after every single addition forces up to 1200 small publications, so
            // announcements happen while the store is still partial.
            window.RepaintNow();
        }
    }
    form.Flush();
    EXPECT_GT(announcements, 0);
    EXPECT_TRUE(tree().InStep());
    // The third type, index 2, must end with all 400 entries once the final Flush has run.
    EXPECT_EQ(tree().rowCount(tree().index(2, 0)), 400);
}

// A repaint alone, with no Flush, must publish both the tree rows and the main status panel text
// set for the command.
TEST_F(FormContents, FirstRepaintOfACommandShowsItsRowsAndProgress) {
    NodeRef a = texts.AddTop("A(1)");
    texts.AddChild(a, "a0");
    window.StatusSetText(state.MainPanel, "1");
    window.RepaintNow();
    EXPECT_TRUE(tree().InStep());
    EXPECT_EQ(controls().statusBar1->Panel(0)->text(), "1");
}

// The grid starts with one empty row; listed rows replace it rather than follow it, so two
// appended rows count 2, and clearing brings back the single empty row.
TEST_F(FormContents, GridShowsTheEmptyRowOrTheListedRows) {
    ASSERT_EQ(grid().rowCount(), 1);
    AppendRow("01", "Speed");
    AppendRow("02", "caf\xE9");
    form.Flush();
    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().index(0, 0).data().toString(), "01");
    EXPECT_EQ(grid().index(0, 1).data().toString(), "Speed");
    EXPECT_EQ(grid().index(1, 1).data().toString(), QString::fromUtf8("café"));

    // ClearRows also gives the fixture a fresh row store, so the next append starts a new list
    // instead of adding to the old one.
    ClearRows();
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().index(0, 1).data().toString(), "");

    AppendRow("01", "only");
    form.Flush();
    // One listed row still counts 1, but now it holds the text instead of being the empty row.
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().index(0, 1).data().toString(), "only");
}

TEST_F(FormContents, TextViewShowsTheTextAndHidesToUncoverThePicture) {
    // The text ends with a line break, so the view counts a third, empty line after the two
    // checked.
    window.TextSet("01  02\r\nXImage caf\xE9\r\n");
    TextView& view = *controls().richEdit1;
    ASSERT_EQ(view.LineCount(), 3);
    EXPECT_EQ(view.Line(0), "01  02");
    EXPECT_EQ(view.Line(1), "XImage caf\xE9");

    // Hiding the text view is how the picture beneath it is uncovered; the flag must map directly
    // onto isHidden.
    window.TextSetVisible(false);
    EXPECT_TRUE(view.isHidden());
    window.TextSetVisible(true);
    EXPECT_FALSE(view.isHidden());

    CharFormat italicRed;
    italicRed.colour = 0xFF0000;
    italicRed.italic = true;
    // The default character format is kept as given and also applied to the view's font: italic
    // on, and the bold face the view starts with dropped because this format does not set it.
    window.TextSetDefaultFormat(italicRed);
    EXPECT_EQ(view.Format(), italicRed);
    EXPECT_TRUE(view.ViewFont().italic());
    EXPECT_FALSE(view.ViewFont().bold());
}

// A w x h picture at 32 bits whose fourth bytes are all different from the
// colours, so a view that used them would show.
void PaintPicture(WindowOps& window, int width, int height, Point place) {
    // 32 bits per pixel means four bytes per pixel in each row, addressed at x * 4 with blue
    // first.
    Picture picture(width, height, 32);
    for (int y = 0; y < height; ++y) {
        auto row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = row.data() + static_cast<size_t>(x) * 4;
            pixel[0] = static_cast<uint8_t>(x);        // blue
            pixel[1] = static_cast<uint8_t>(y);        // green
            pixel[2] = 200;                            // red
            // The fourth byte varies with x, so a view that read it as alpha or as a colour would
            // give pixels other than qRgb(200, y, x).
            pixel[3] = static_cast<uint8_t>(x ^ 0x5A); // never shown
        }
    }
    window.PictureShow(std::move(picture));
    // The position is set after the picture, and moves the picture widget inside the scroll box.
    window.ImageSetPosition(place);
}

// Checks the place, size and every pixel of a 7 by 5 picture, then a 24-bit picture replacing it,
// then clearing.
TEST_F(FormContents, PictureShowsItsColourBytesAtItsSizeAndPlace) {
    PaintPicture(window, 7, 5, Point{97, 86});
    form.Flush();
    PictureView& image = *controls().image1;
    EXPECT_EQ(image.geometry(), QRect(97, 86, 7, 5));
    const QImage& shown = image.Shown();
    ASSERT_EQ(shown.size(), QSize(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(shown.pixel(x, y), qRgb(200, y, x)) << x << "," << y;

    // A 24-bit picture has three bytes per pixel, so pixel (1, 1) starts at byte 3 of row 1; bytes
    // not written stay zero, which is why (0, 0) is black.
    Picture small(3, 2, 24);
    auto row = small.Row(1);
    row[3] = 10; // pixel (1, 1): blue, green, red
    row[4] = 20;
    row[5] = 30;
    window.PictureShow(std::move(small));
    form.Flush();
    // The new picture's size replaces the old one without another position call.
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.Shown().pixel(1, 1), qRgb(30, 20, 10));
    EXPECT_EQ(image.Shown().pixel(0, 0), qRgb(0, 0, 0));

    // Clearing leaves the picture widget at zero size, as at startup.
    window.PictureClear();
    form.Flush();
    EXPECT_EQ(image.size(), QSize(0, 0));
}

// With the text view hidden and the window shown, a picture reaching past the 201 by 177 box must
// bring up both scroll bars and smaller ones none; the box itself keeps its size in every case.
TEST_F(FormContents, ScrollBoxScrollsOnlyWhenThePictureReachesBeyondIt) {
    form.show();
    struct Case {
        int size;
        Point place;
        bool scrolls;
    };
    for (const Case& c :
         std::vector<Case>{{128, {36, 24}, false}, {512, {0, 0}, true}, {7, {97, 86}, false}}) {
        SCOPED_TRACE(c.size);
        window.TextSetVisible(false);
        PaintPicture(window, c.size, c.size, c.place);
        form.Flush();
        ProcessEvents();
        QScrollArea& box = *controls().scrollBox1;
        EXPECT_EQ(box.horizontalScrollBar()->isVisible(), c.scrolls);
        EXPECT_EQ(box.verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_EQ(window.ScrollBoxSize(), (Size{201, 177}));
    }
}

// What the window shows at the middle of the picture area.
QRgb ShownAtPictureCentre(TFormXom& form) {
    // Grabs the whole window's rendering and reads the pixel under the picture widget's centre,
    // mapped into form coordinates, so the result is whatever covers the picture rather than the
    // picture itself.
    QWidget& image = *form.Widgets().image1;
    QPoint centre = image.mapTo(&form, image.rect().center());
    return form.grab().toImage().pixel(centre);
}

// A pure red picture lies under the visible text view: the centre must not be red while the text
// view covers it, red once it is hidden, and not red again once it is shown.
TEST_F(FormContents, TextViewCoversThePictureAreaUntilHidden) {
    form.show();
    Picture red(128, 128, 24);
    for (int y = 0; y < 128; ++y) {
        auto row = red.Row(y);
        for (size_t x = 0; x < 128; ++x)
            row[x * 3 + 2] = 255;
    }
    window.PictureShow(std::move(red));
    window.ImageSetPosition(Point{36, 24});
    form.Flush();
    ProcessEvents();
    EXPECT_NE(ShownAtPictureCentre(form), qRgb(255, 0, 0));

    window.TextSetVisible(false);
    ProcessEvents();
    EXPECT_EQ(ShownAtPictureCentre(form), qRgb(255, 0, 0));

    window.TextSetVisible(true);
    ProcessEvents();
    EXPECT_NE(ShownAtPictureCentre(form), qRgb(255, 0, 0));
}

// Panel 0 carries the main panel's text and panel 1 the info panel's.
TEST_F(FormContents, StatusPanelsShowTheirTexts) {
    window.StatusSetText(state.MainPanel, "0x8 (glow.tga)");
    window.StatusSetText(state.InfoPanel, "Strings: (3) - (40) \xA7");
    form.Flush();
    EXPECT_EQ(controls().statusBar1->Panel(0)->text(), "0x8 (glow.tga)");
    EXPECT_EQ(controls().statusBar1->Panel(1)->text(), QString::fromUtf8("Strings: (3) - (40) §"));
}

// Caption, save-image button and preview switch must change immediately, without Flush; the last
// check goes the other way, from a click on the widget to the window's state.
TEST_F(FormContents, CaptionButtonAndSwitchFollowAtOnce) {
    window.SetCaption("Brindle v1.5 by Tolvanek - [B\xC3\xBCndel.xom]");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Brindle v1.5 by Tolvanek - [Bündel.xom]"));
    window.SaveImageSetEnabled(true);
    EXPECT_TRUE(controls().button3->isEnabled());
    window.SetPreviewChecked(false);
    EXPECT_FALSE(controls().checkBox1->isChecked());

    // And the other way: what the user does to the widgets.
    controls().checkBox1->click();
    // The click toggles the switch that was just set off, so the window must now report it
    // checked.
    EXPECT_TRUE(window.PreviewChecked());
}

// Selecting a node in the form moves the view's current index to it, and a current-index change
// made in the view calls the selection handler once with that node.
TEST_F(FormContents, SelectionIsTheViewsCurrentNodeBothWays) {
    NodeRef a = texts.AddTop("A(2)");
    texts.AddChild(a, "a0");
    NodeRef a1 = texts.AddChild(a, "a1");
    form.SelectNode(a1);
    QItemSelectionModel& selection = *controls().treeView1->selectionModel();
    EXPECT_EQ(tree().NodeOf(selection.currentIndex()), a1);

    int handled = 0;
    std::optional<NodeRef> seen;
    // The handler is installed after SelectNode, so the selection made above is not counted.
    form.SetSelectionHandler([&] {
        ++handled;
        seen = window.TreeSelected();
    });
    selection.setCurrentIndex(tree().IndexOf(a), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(seen, a);

    selection.clearCurrentIndex();
    // Clearing the current index leaves no node, so the handler must not run again and
    // TreeSelected reports nothing.
    EXPECT_EQ(handled, 1) << "no node selected: nothing to show";
    EXPECT_FALSE(window.TreeSelected());
}

} // namespace
} // namespace brindle::qt::testing
