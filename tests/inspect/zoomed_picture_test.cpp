// The picture area's zoom: its steps, which picture pixel each screen pixel
// shows, and the checkerboard blended at the screen's scale.

#include "inspect/decode_image.h"
#include "inspect/zoomed_picture.h"

#include "tests/inspect/image_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brindle::testing_inspect {
namespace {

// Joins the step's Times and Divisor as "times:divisor", so a whole walk of steps compares as one
// vector of strings and a failure prints readable steps.
std::string StepText(ZoomStep zoom) {
    return std::to_string(zoom.Times()) + ":" + std::to_string(zoom.Divisor());
}

// From Out(8), Closer gives 1:8 through 1:2, then 1:1, then 2:1 through 16:1. That is 8 + 15 = 23
// distinct steps, so 25 pulls show that Closer holds at 16:1.
TEST(ZoomSteps, GoByWholeStepsFromOneEighthToSixteenAndStopAtTheEnds) {
    std::vector<std::string> closer;
    // The loop takes 25 steps, two more than there are, so the last two show what Closer does at
    // the top end.
    for (ZoomStep zoom = ZoomStep::Out(8); closer.size() < 25; zoom = zoom.Closer())
        closer.push_back(StepText(zoom));
    std::vector<std::string> expected = {"1:8", "1:7", "1:6", "1:5", "1:4", "1:3", "1:2", "1:1"};
    for (int times = 2; times <= 16; ++times)
        expected.push_back(std::to_string(times) + ":1");
    // These two repeats are the two extra pulls at the top, where Closer returns the same step.
    expected.insert(expected.end(), 2, "16:1");
    EXPECT_EQ(closer, expected);

    std::vector<std::string> farther;
    for (ZoomStep zoom = ZoomStep::In(16); farther.size() < 25; zoom = zoom.Farther())
        farther.push_back(StepText(zoom));
    // Reversing the 23 distinct steps and swapping the two trailing "16:1" for "1:8" gives the
    // Farther walk from In(16): down to 1:8, where Farther holds.
    std::reverse(expected.begin(), expected.end() - 2);
    expected.erase(expected.end() - 2, expected.end());
    expected.insert(expected.end(), 2, "1:8");
    EXPECT_EQ(farther, expected);

    EXPECT_TRUE(ZoomStep().IsActual());
    // Steps past the ends are clamped. In(40) equals In(16), and Out(0) equals the default step,
    // which is actual size.
    EXPECT_EQ(ZoomStep::In(40), ZoomStep::In(16));
    EXPECT_EQ(ZoomStep::Out(0), ZoomStep());
}

TEST(ZoomSteps, ScreenPixelsShowWholePicturePixels) {
    struct Case {
        ZoomStep zoom;
        int length;
        int screenLength;
        std::vector<int> shown; // the picture pixel of each screen pixel
    };
    // Screen length is the picture length divided by the divisor, rounded up: 5/2 gives 3, 9/4
    // gives 3, 7/8 gives 1. Each screen pixel in these cases shows the middle of the picture
    // pixels it covers, with the last span cut at the picture's end. Out(4) over 9 covers 0-3, 4-7
    // and 8, and shows 2, 6 and 8.
    for (const Case& c : std::vector<Case>{
             {ZoomStep(), 3, 3, {0, 1, 2}},
             {ZoomStep::In(3), 2, 6, {0, 0, 0, 1, 1, 1}},
             {ZoomStep::Out(2), 5, 3, {1, 3, 4}},
             {ZoomStep::Out(4), 9, 3, {2, 6, 8}},
             {ZoomStep::Out(8), 7, 1, {3}},
             {ZoomStep::In(16), 0, 0, {}},
             {ZoomStep::Out(8), 0, 0, {}},
         }) {
        // The trace names the step and length, so a failing case among the table's rows can be
        // told apart.
        SCOPED_TRACE(StepText(c.zoom) + " of " + std::to_string(c.length));
        // This is an assertion, so the loop below never reads a count that is already wrong.
        ASSERT_EQ(c.zoom.ScreenLength(c.length), c.screenLength);
        std::vector<int> shown;
        for (int screen = 0; screen < c.screenLength; ++screen)
            shown.push_back(c.zoom.PicturePixel(screen, c.length));
        EXPECT_EQ(shown, c.shown);
    }
}

// The decoder's blended picture as the view shows it: colour bytes, and 255
// for the fourth.
Bytes Opaque(const Picture& picture) {
    Bytes bytes;
    // This is 3 for a 24-bit picture and 4 for a 32-bit one. Only the first three bytes are taken
    // either way, so any alpha is dropped.
    const size_t bpp = static_cast<size_t>(picture.Depth() / 8);
    for (int y = 0; y < picture.Height(); ++y)
        for (size_t x = 0; x < static_cast<size_t>(picture.Width()); ++x) {
            const uint8_t* pixel = picture.Row(y).data() + x * bpp;
            bytes.insert(bytes.end(), {pixel[0], pixel[1], pixel[2], 255});
        }
    return bytes;
}

// Copies the picture's whole buffer, so EXPECT_EQ compares every byte, row padding included,
// against the expected bytes.
Bytes BytesOf(const Picture& picture) {
    return Bytes(picture.Bytes().begin(), picture.Bytes().end());
}

// The fourth field is 4 only for four bytes per pixel and 0 otherwise. The pixels come from the
// fixture's pattern at that width, height and depth.
ImageSpec Record(int width, int height, int bytesPerPixel) {
    return ImageSpec{static_cast<uint16_t>(width),
                     static_cast<uint16_t>(height),
                     0,
                     static_cast<uint8_t>(bytesPerPixel == 4 ? 4 : 0),
                     1,
                     1,
                     fixture::PatternPixels(width, height, bytesPerPixel)};
}

// The sizes include a non-square picture, a one-pixel-wide column and a three-byte record.
TEST(ZoomedArea, AtOneToOneIsWhatTheDecoderShows) {
    for (const ImageSpec& imageSpec :
         {Record(13, 11, 4), Record(16, 16, 4), Record(1, 20, 4), Record(9, 7, 3)}) {
        SCOPED_TRACE(std::to_string(imageSpec.width) + "x" + std::to_string(imageSpec.height));
        const Bytes file = RecordFile(imageSpec);
        const Picture blended = DecodeImage(file, kRecordPosition, true).picture;
        const Picture own = DecodeImage(file, kRecordPosition, false).picture;
        // Zooming the unblended picture at 1:1 with the checkerboard on must match the decoder's
        // own blended output, byte for byte.
        const Picture zoomed =
            ZoomedArea(own, ZoomStep(), true, ScreenArea{0, 0, imageSpec.width, imageSpec.height});
        EXPECT_EQ(BytesOf(zoomed), Opaque(blended));
        // Shown without the checkerboard, the colours are the record's own.
        EXPECT_EQ(BytesOf(ZoomedArea(own, ZoomStep(), false,
                                     ScreenArea{0, 0, imageSpec.width, imageSpec.height})),
                  Opaque(own));
    }
}

// What a clear picture shows: the checkerboard alone.
uint8_t ShownAt(const Picture& zoomed, int x, int y) {
    // Takes the first byte of the four-byte screen pixel. For a picture whose every alpha is 0,
    // that byte is the checkerboard's value.
    return zoomed.Row(y)[static_cast<size_t>(x) * 4];
}

TEST(ZoomedArea, CheckerboardKeepsItsSquaresOnTheScreen) {
    Picture clear(10, 6, 32); // every alpha 0
    for (ZoomStep zoom : {ZoomStep::In(2), ZoomStep::In(5), ZoomStep::Out(2), ZoomStep::Out(3)}) {
        SCOPED_TRACE(StepText(zoom));
        // In(5) over 10 by 6 gives 50 by 30, and Out(3) gives 4 by 2.
        const int width = zoom.ScreenLength(clear.Width());
        const int height = zoom.ScreenLength(clear.Height());
        const Picture zoomed = ZoomedArea(clear, zoom, true, ScreenArea{0, 0, width, height});
        ASSERT_EQ(zoomed.Width(), width);
        ASSERT_EQ(zoomed.Height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(ShownAt(zoomed, x, y), CheckerValue(x, height - 1 - y)) << x << "," << y;
    }
}

// A 3 by 2 three-byte record at In(4) fills 12 by 8. With no alpha, the checkerboard never shows
// through, and every byte of alpha is 255.
TEST(ZoomedArea, EachPicturePixelBecomesASquareOfItsColour) {
    const ImageSpec imageSpec = Record(3, 2, 3);
    const Picture own = DecodeImage(RecordFile(imageSpec), kRecordPosition, false).picture;
    const Picture zoomed = ZoomedArea(own, ZoomStep::In(4), true, ScreenArea{0, 0, 12, 8});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // The own picture has three bytes per pixel, and picture pixel (x/4, y/4) spreads over
            // a 4 by 4 screen square.
            const uint8_t* source = own.Row(y / 4).data() + (x / 4) * 3;
            const uint8_t* shown = zoomed.Row(y).data() + x * 4;
            ASSERT_EQ(Bytes(shown, shown + 4), (Bytes{source[0], source[1], source[2], 255}))
                << x << "," << y;
        }
}

// At In(3), the 13 by 11 picture zooms to 39 by 33. Every part is compared against this whole.
TEST(ZoomedArea, APartIsCutFromTheWholeAndKeptInsideIt) {
    const ImageSpec imageSpec = Record(13, 11, 4);
    const Picture own = DecodeImage(RecordFile(imageSpec), kRecordPosition, false).picture;
    const ZoomStep zoom = ZoomStep::In(3);
    const Picture whole = ZoomedArea(own, zoom, true, ScreenArea{0, 0, 39, 33});
    struct Case {
        ScreenArea area;
        ScreenArea kept;
    };
    // An inside area is kept as asked. One past the bottom-right is cut to 39-30 by 33-25. One
    // starting at -4,-2 is cut to 4 by 6 at the origin. One starting past the right edge keeps no
    // width, and its left is moved to 39.
    for (const Case& c : std::vector<Case>{
             {{5, 7, 10, 4}, {5, 7, 10, 4}},
             {{30, 25, 20, 20}, {30, 25, 9, 8}},
             {{-4, -2, 8, 8}, {0, 0, 4, 6}},
             {{50, 0, 5, 5}, {39, 0, 0, 5}},
         }) {
        const Picture part = ZoomedArea(own, zoom, true, c.area);
        ASSERT_EQ(part.Width(), c.kept.width);
        ASSERT_EQ(part.Height(), c.kept.height);
        for (int y = 0; y < part.Height(); ++y) {
            auto row = part.Row(y);
            // Each row of the part must match the same run of bytes in the whole, four bytes per
            // pixel, from the kept left edge.
            auto from =
                whole.Row(c.kept.top + y).subspan(static_cast<size_t>(c.kept.left) * 4, row.size());
            ASSERT_TRUE(std::equal(row.begin(), row.end(), from.begin())) << y;
        }
    }
}

} // namespace
} // namespace brindle::testing_inspect
