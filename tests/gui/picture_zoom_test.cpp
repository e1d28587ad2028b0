// Zoom in the picture area: its steps from the keys and the wheel, where
// the zoomed picture stands, the checkerboard at the screen's scale, and
// what zoom leaves alone (a new selection's 1:1, the saved picture).

#include "inspect/render_image.h"
#include "qt/picture_view.h"
#include "qt/picture_zoom.h"
#include "tests/gui/form_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace brindle::qt::testing {
namespace {

using fixture::Bytes;
using fixture::XomBuilder;

// Node 0 "XImage(3)": 1 a clear 12 x 10 picture, 2 an opaque 64 x 64 one,
// 3 a 4 x 4 one. Node 4 "XData(1)": 5 bytes.
class PictureZoomTest : public FormTest {
protected:
    // The container is written and opened once for each test; SetUp asserts that no error occurred
    // and shows the form active so that key presses reach it.
    void SetUp() override {
        XomBuilder xom;
        xom.Strings({"", "pic"})
            .Type("XImage", 3)
            .Type("XData", 1)
            .Entry(fixture::ImageEntry({12, 10, 0, 4, 1, 1, Bytes(12 * 10 * 4, 0)}))
            .Entry(fixture::ImageEntry({64, 64, 0, 0, 1, 1, fixture::PatternPixels(64, 64, 3)}))
            .Entry(fixture::ImageEntry({4, 4, 0, 4, 1, 1, fixture::PatternPixels(4, 4, 4)}))
            .Entry({1, 2, 3, 4});
        OpenFile((dir_ / "pictures.xom").string(), xom.Build());
        ASSERT_TRUE(errors.empty());
        ShowActive();
    }

    PictureView& Image() const { return *controls().image1; }
    QScrollArea& Box() const { return *controls().scrollBox1; }

    // Every key is pressed with Ctrl, and events are processed so that the new size is applied
    // before the geometry is read.
    void Key(int key) {
        QTest::keyClick(&form, static_cast<Qt::Key>(key), Qt::ControlModifier);
        ProcessEvents();
    }
    // The wheel event is sent to the viewport's centre; turn is the vertical angle delta, where
    // 120 is one notch.
    void Wheel(int turn, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget& viewport = *Box().viewport();
        const QPointF at = viewport.rect().center();
        QWheelEvent wheel(at, viewport.mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&viewport, &wheel);
        ProcessEvents();
    }
    // Where the picture stands at its zoomed size, by the rule that places
    // it at 1:1.
    QRect Placed(int width, int height) const {
        // The zoomed size is placed by CentredPosition in kScrollBoxSize, the same rule that
        // places the picture at 1:1.
        const Point place = CentredPosition(kScrollBoxSize, width, height);
        return QRect(place.left, place.top, width, height);
    }

    fixture::TempDir dir_;
};

// The steps are n:1 for n from 1 to 16 and 1:n for n from 2 to 8: from 1:1 two presses of Plus
// give 3:1, and fifteen give 16:1, which is 192 x 160. Minus from there gives 15:1, which is 180 x
// 150, and 0 returns to 1:1. Below 1:1, 1:4 shows 3 x 3 and 1:8 shows 2 x 2. Seven presses of
// Ctrl+= go from 1:8 back up to 1:1.
TEST_F(PictureZoomTest, KeysStepThroughTheWholeStepsAndPlaceThePictureByTheRule) {
    form.SelectNode(NodeRef{0, 0});
    ASSERT_EQ(Image().geometry(), QRect(94, 83, 12, 10));
    struct Step {
        int key;
        int presses;
        QSize size;
    };
    for (const Step& step : std::vector<Step>{
             {Qt::Key_Plus, 1, {24, 20}},
             {Qt::Key_Plus, 1, {36, 30}},
             {Qt::Key_Plus, 13, {192, 160}}, // 16:1
             {Qt::Key_Plus, 3, {192, 160}},  // and no further
             {Qt::Key_Minus, 1, {180, 150}},
             {Qt::Key_0, 1, {12, 10}},
             {Qt::Key_Minus, 1, {6, 5}},   // 1:2
             {Qt::Key_Minus, 2, {3, 3}},   // 1:4
             {Qt::Key_Minus, 4, {2, 2}},   // 1:8
             {Qt::Key_Minus, 2, {2, 2}},   // and no further
             {Qt::Key_Equal, 7, {12, 10}}, // Ctrl+= as Ctrl+Plus
         }) {
        for (int i = 0; i < step.presses; ++i)
            Key(step.key);
        SCOPED_TRACE(std::to_string(step.size.width()) + "x" + std::to_string(step.size.height()));
        EXPECT_EQ(Image().geometry(), Placed(step.size.width(), step.size.height()));
    }
}

// One notch zooms one step, and a half notch alone does nothing but counts toward the next; -360
// is three steps down, from 3:1 to 1:2 (6 x 5). A wheel without Ctrl leaves the zoom alone.
TEST_F(PictureZoomTest, CtrlWheelZoomsAndAPlainWheelDoesNot) {
    form.SelectNode(NodeRef{0, 0});
    Wheel(120);
    EXPECT_EQ(Image().size(), QSize(24, 20));
    Wheel(60);
    EXPECT_EQ(Image().size(), QSize(24, 20)); // half a notch
    Wheel(60);
    EXPECT_EQ(Image().size(), QSize(36, 30));
    Wheel(-360);
    EXPECT_EQ(Image().size(), QSize(6, 5));
    Wheel(120, Qt::NoModifier);
    EXPECT_EQ(Image().size(), QSize(6, 5));
}

TEST_F(PictureZoomTest, CheckerboardStaysAtTheScreensScale) {
    form.SelectNode(NodeRef{0, 0});
    // At 1:1 the grab of the clear picture is exactly what Shown() holds.
    const QImage actual = Image().grab().toImage();
    ASSERT_EQ(actual.size(), QSize(12, 10));
    EXPECT_EQ(actual, Image().Shown().convertToFormat(actual.format()));
    for (int times : {2, 3}) {
        Key(Qt::Key_Plus);
        SCOPED_TRACE(times);
        const QImage zoomed = Image().grab().toImage();
        ASSERT_EQ(zoomed.size(), QSize(12 * times, 10 * times));
        // The picture is fully clear, so every pixel of the zoomed grab must be checkerboard, with
        // squares that stay 8 screen pixels wide and do not grow with the zoom.
        for (int y = 0; y < zoomed.height(); ++y)
            for (int x = 0; x < zoomed.width(); ++x) {
                // Squares of 8 screen pixels from the bottom-left corner.
                const int light = (x / 8 + (zoomed.height() - 1 - y) / 8) % 2 == 0 ? 255 : 192;
                ASSERT_EQ(zoomed.pixel(x, y), qRgb(light, light, light)) << x << "," << y;
            }
    }
}

TEST_F(PictureZoomTest, ZoomedPictureShowsItsPixelsAsSquares) {
    // Three presses of Plus give 4:1, so each picture pixel covers 4 x 4 screen pixels; the 40 x
    // 40 corner checks the first 10 x 10 picture pixels.
    form.SelectNode(NodeRef{0, 1}); // 24-bit, no checkerboard
    const QImage actual = Image().Shown();
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Plus);
    const QImage zoomed = Image().grab(QRect(0, 0, 40, 40)).toImage();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(zoomed.pixel(x, y), actual.pixel(x / 4, y / 4)) << x << "," << y;
}

TEST_F(PictureZoomTest, OutgrownAreaScrollsAroundTheMiddle) {
    form.SelectNode(NodeRef{0, 1});
    EXPECT_FALSE(Box().horizontalScrollBar()->isVisible());
    // At 2:1 the picture is 128 x 128, which still fits, while 3:1 (192 x 192) does not.
    Key(Qt::Key_Plus); // 128 x 128 still fits
    ProcessEvents();
    EXPECT_FALSE(Box().horizontalScrollBar()->isVisible());
    Key(Qt::Key_Plus); // 192 x 192 does not
    Key(Qt::Key_Plus);
    ProcessEvents();
    // At 4:1 the picture is 256 x 256 and sits at the origin of the scrolled area instead of being
    // centred.
    ASSERT_EQ(Image().geometry(), QRect(0, 0, 256, 256));
    ASSERT_TRUE(Box().horizontalScrollBar()->isVisible());
    ASSERT_TRUE(Box().verticalScrollBar()->isVisible());
    // The picture's middle is in the middle of what shows.
    const QSize seen = Box().viewport()->size();
    // Each scroll bar is set so that the picture's middle (128) is in the middle of the viewport,
    // to within 2 pixels.
    EXPECT_NEAR(Box().horizontalScrollBar()->value(), 128 - seen.width() / 2, 2);
    EXPECT_NEAR(Box().verticalScrollBar()->value(), 128 - seen.height() / 2, 2);

    Key(Qt::Key_0);
    ProcessEvents();
    // Back at 1:1 the 64 x 64 picture is centred again, and the scroll bars go away.
    EXPECT_EQ(Image().geometry(), QRect(68, 56, 64, 64));
    EXPECT_FALSE(Box().horizontalScrollBar()->isVisible());
}

TEST_F(PictureZoomTest, EachSelectionStartsAtOneToOneAndHexDumpsIgnoreTheKeys) {
    form.SelectNode(NodeRef{0, 0});
    Key(Qt::Key_Plus);
    form.SelectNode(NodeRef{0, 2});
    // The 4 x 4 picture is shown at 1:1, centred, even though the previous selection had been
    // zoomed.
    EXPECT_EQ(Image().geometry(), QRect(98, 86, 4, 4));
    EXPECT_TRUE(Image().Zoom().IsActual());

    form.SelectNode(NodeRef{1, 0}); // a hex dump covers the picture area
    Key(Qt::Key_Plus);
    // While the hex dump covers the picture area, Ctrl+Plus changes neither the zoom nor the
    // hidden picture's place.
    EXPECT_TRUE(Image().Zoom().IsActual());
    EXPECT_EQ(Image().geometry(), QRect(98, 86, 4, 4));
}

TEST_F(PictureZoomTest, SavingWritesTheSameFileAndKeepsTheZoom) {
    form.SelectNode(NodeRef{0, 2});
    const std::string actual = (dir_ / "actual.tga").string();
    window.AnswerNextDialog(actual);
    controls().button3->click();

    Key(Qt::Key_Plus);
    Key(Qt::Key_Plus);
    const std::string zoomed = (dir_ / "zoomed.tga").string();
    window.AnswerNextDialog(zoomed);
    controls().button3->click();
    ASSERT_TRUE(errors.empty());
    // The file saved at 3:1 has the same bytes as the one saved at 1:1.
    EXPECT_EQ(fixture::ReadFile(zoomed), fixture::ReadFile(actual));
    // Saving keeps the zoom at 3:1, and the 4 x 4 picture stays placed at 12 x 12.
    EXPECT_EQ(Image().Zoom(), ZoomStep::In(3));
    EXPECT_EQ(Image().geometry(), Placed(12, 12));
}

} // namespace
} // namespace brindle::qt::testing
