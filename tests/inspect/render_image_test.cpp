/*
 * Tests RenderImage and DecodeImage on single image records. Accepted records cover types 0 to 9,
 * many format values, both index widths and sizes up to 512; each must match ExpectedPicture and
 * give the expected status text. Refused records must return false, leave a black picture and keep
 * the earlier status text. These include sizes over 512, type 10 and above, pixel blocks past the
 * file's end and offsets far outside the file. Placement cases check where the picture sits in the
 * scroll box. Each test uses a fresh Decoder and renders at kRecordPosition unless a case gives
 * another position.
 */
#include "inspect/render_image.h"

#include "inspect/decode_image.h"

#include "tests/inspect/image_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brindle::testing_inspect {
namespace {

// Where the pixel block starts, counted from the tag, worked out from the
// record's fields rather than from the decoder.
uint32_t BlockStart(const ImageSpec& imageSpec) {
    // The block starts 20 header bytes after the record, plus one byte for each index of 128 or
    // more, plus 8 bytes for each unit of the type value. For example, Spec(5, 3, 2, 4, 200) gives
    // 4 + 20 + 1 + 16 = 41.
    return kRecordPosition + 20 + (imageSpec.firstIndex >= 128 ? 1 : 0) + 8 * imageSpec.type +
           (imageSpec.secondIndex >= 128 ? 1 : 0);
}

// The pixel count follows the format's bytes per pixel, so the record is complete unless a test
// cuts it afterwards.
ImageSpec Spec(uint16_t width, uint16_t height, uint8_t type, uint8_t format,
               uint32_t firstIndex = 1, uint32_t secondIndex = 1) {
    ImageSpec imageSpec{width, height, type, format, firstIndex, secondIndex, {}};
    imageSpec.pixels = fixture::PatternPixels(width, height, BytesPerPixel(imageSpec));
    return imageSpec;
}

struct AcceptedCase {
    std::string name;
    ImageSpec imageSpec;
    int bits;
    std::string info;
};

// Names the case in test output instead of printing its bytes.
void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class AcceptedRecord : public ::testing::TestWithParam<AcceptedCase> {};

// Each record ends exactly at the file's end, so these also show that a
// pixel block reaching the last byte is drawn.
TEST_P(AcceptedRecord, DecodesFieldsWhereTheyLie) {
    const AcceptedCase& c = GetParam();
    Decoder decoder;
    decoder.Load(RecordFile(c.imageSpec));

    ASSERT_TRUE(decoder.Render());
    EXPECT_EQ(decoder.window.PictureWidth(), c.imageSpec.width);
    EXPECT_EQ(decoder.window.PictureHeight(), c.imageSpec.height);
    EXPECT_EQ(decoder.window.CurrentPicture().Depth(), c.bits);
    EXPECT_EQ(decoder.Picture(), ExpectedPicture(c.imageSpec, true));
    EXPECT_EQ(decoder.Main(), kNodeText);
    EXPECT_EQ(decoder.Info(), c.info);
    // The window shows the very value the decoder returns.
    const DecodedImage image = DecodeImage(RecordFile(c.imageSpec), kRecordPosition, true);
    ASSERT_TRUE(image.Decoded());
    EXPECT_EQ(image.picture, decoder.window.CurrentPicture());
    EXPECT_EQ(image.pixelBlock, BlockStart(c.imageSpec));
}

// Widths and heights of exactly 512 are accepted, and so are a zero width or height. Formats 2 and
// 4 give 32 bits; every other value, 255 included, gives 24.
INSTANTIATE_TEST_SUITE_P(
    Fields, AcceptedRecord,
    ::testing::Values(
        AcceptedCase{"NarrowIndexes", Spec(5, 3, 0, 4), 32, "5x3x32bit type:0"},
        AcceptedCase{"WideFirstIndex", Spec(5, 3, 2, 4, 200), 32, "5x3x32bit type:2"},
        AcceptedCase{"WideSecondIndex", Spec(5, 3, 0, 4, 1, 300), 32, "5x3x32bit type:0"},
        AcceptedCase{"BothWideType9", Spec(6, 2, 9, 2, 200, 300), 32, "6x2x32bit type:9"},
        AcceptedCase{"Type9", Spec(3, 3, 9, 0), 24, "3x3x24bit type:9"},
        AcceptedCase{"Width512", Spec(512, 2, 1, 4), 32, "512x2x32bit type:1"},
        AcceptedCase{"Height512", Spec(2, 512, 0, 3), 24, "2x512x24bit type:0"},
        AcceptedCase{"Both512", Spec(512, 512, 0, 0), 24, "512x512x24bit type:0"},
        AcceptedCase{"Format0", Spec(4, 2, 0, 0), 24, "4x2x24bit type:0"},
        AcceptedCase{"Format1", Spec(4, 2, 0, 1), 24, "4x2x24bit type:0"},
        AcceptedCase{"Format2", Spec(4, 2, 0, 2), 32, "4x2x32bit type:0"},
        AcceptedCase{"Format3", Spec(4, 2, 0, 3), 24, "4x2x24bit type:0"},
        AcceptedCase{"Format4", Spec(4, 2, 0, 4), 32, "4x2x32bit type:0"},
        AcceptedCase{"Format5", Spec(4, 2, 0, 5), 24, "4x2x24bit type:0"},
        AcceptedCase{"Format255", Spec(4, 2, 0, 255), 24, "4x2x24bit type:0"},
        AcceptedCase{"Status256x128", Spec(256, 128, 0, 4), 32, "256x128x32bit type:0"},
        AcceptedCase{"NoColumns", Spec(0, 16, 0, 4), 32, "0x16x32bit type:0"},
        AcceptedCase{"NoRows", Spec(16, 0, 3, 1), 24, "16x0x24bit type:3"}),
    [](const auto& test) { return test.param.name; });

TEST(RenderImage, WithoutBlendingKeepsColoursAndAlpha) {
    Decoder decoder;
    ImageSpec imageSpec = Spec(19, 11, 0, 4);
    decoder.Load(RecordFile(imageSpec));

    ASSERT_TRUE(decoder.Render(kRecordPosition, false));
    EXPECT_EQ(decoder.Picture(), ExpectedPicture(imageSpec, false));
    // Source (r, g, b, a) of the bottom-left pixel as (b, g, r, a).
    const uint8_t* s = imageSpec.pixels.data();
    std::span<const uint8_t> bottom = decoder.window.CurrentPicture().Row(10);
    EXPECT_EQ((Bytes{bottom[0], bottom[1], bottom[2], bottom[3]}), (Bytes{s[2], s[1], s[0], s[3]}));
}

TEST(RenderImage, BlendingLeaves24BitRecordsAsTheyAre) {
    Decoder decoder;
    ImageSpec imageSpec = Spec(9, 9, 0, 0);
    decoder.Load(RecordFile(imageSpec));

    ASSERT_TRUE(decoder.Render(kRecordPosition, true));
    EXPECT_EQ(decoder.Picture(), ExpectedPicture(imageSpec, false));
}

// ---- Refusals ----

struct RefusedCase {
    std::string name;
    Bytes file;
    uint32_t position = kRecordPosition;
    // The picture afterwards and whether the record was placed.
    int width;
    int height;
    bool placed;
    bool showsText; // the text view is made visible
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// Dropping the final pixel byte makes the block end one byte past the file.
Bytes WithoutLastByte(Bytes file) {
    file.pop_back();
    return file;
}

// Removes exactly the pixel bytes, leaving the record's header at the file's end.
Bytes HeaderOnly(const ImageSpec& imageSpec) {
    Bytes file = RecordFile(imageSpec);
    file.resize(file.size() - imageSpec.pixels.size());
    return file;
}

// The header's first bytes only: the width survives, the rest is past the
// file's end.
Bytes CutInHeader() {
    // Six bytes after the tag survive, enough for the width but not the rest of the header.
    Bytes file = RecordFile(Spec(6, 4, 0, 4));
    file.resize(kRecordPosition + 6);
    return file;
}

// A width over 512 refuses before anything else is taken: the picture stays 0 by 0 and is not
// placed. A height over 512 keeps the width it read but has height 0. Bad types and short blocks
// leave the declared size, placed and with the text view shown.
std::vector<RefusedCase> RefusedCases() {
    return {
        {"Width513", RecordFile(Spec(513, 1, 0, 0)), kRecordPosition, 0, 0, false, false},
        {"Height513", RecordFile(Spec(3, 513, 0, 0)), kRecordPosition, 3, 0, false, false},
        {"Both513", RecordFile(Spec(513, 513, 0, 0)), kRecordPosition, 0, 0, false, false},
        {"Type10", RecordFile(Spec(7, 5, 10, 4)), kRecordPosition, 7, 5, true, true},
        {"Type255", RecordFile(Spec(7, 5, 255, 0)), kRecordPosition, 7, 5, true, true},
        {"WideFirstIndexType10", RecordFile(Spec(7, 5, 10, 4, 200)), kRecordPosition, 7, 5, true,
         true},
        // Pixel blocks that do not lie wholly inside the file.
        {"LastPixelByteMissing", WithoutLastByte(RecordFile(Spec(7, 5, 0, 4))), kRecordPosition, 7,
         5, true, true},
        {"LastPixelByteMissing24", WithoutLastByte(RecordFile(Spec(7, 5, 1, 0))), kRecordPosition,
         7, 5, true, true},
        {"NoPixelsAtAll", HeaderOnly(Spec(7, 5, 0, 4)), kRecordPosition, 7, 5, true, true},
        // A wide second index whose second byte is the one past the end.
        {"WideSecondIndexCut", WithoutLastByte(RecordFile(Spec(0, 0, 0, 4, 1, 300))),
         kRecordPosition, 0, 0, true, true},
        {"CutInHeader", CutInHeader(), kRecordPosition, 6, 0, true, true},
        {"Declares512x512", HeaderOnly(Spec(512, 512, 0, 4)), kRecordPosition, 512, 512, true,
         true},
        // Offsets near the top of 32 bits wrap back into the file when added
        // in 32-bit arithmetic; all header bytes read as zero there.
        {"PositionNearTop", RecordFile(Spec(2, 2, 0, 0)), 0xFFFFFFF0u, 0, 0, true, true},
        {"PositionBeyondFile", RecordFile(Spec(2, 2, 0, 0)), 0x7FFFFFF0u, 0, 0, true, true},
    };
}

class RefusedRecord : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecord, ReturnsFalseAndKeepsState) {
    const RefusedCase& c = GetParam();
    Decoder decoder;
    decoder.Load(c.file);
    // What an earlier picture left behind.
    decoder.window.StatusSetText(decoder.state.MainPanel, "earlier main");
    decoder.window.StatusSetText(decoder.state.InfoPanel, "earlier info");
    decoder.window.TextSetVisible(false);
    const Point earlier{11, 13};
    decoder.window.ImageSetPosition(earlier);

    EXPECT_FALSE(decoder.Render(c.position));

    EXPECT_EQ(decoder.window.PictureWidth(), c.width);
    EXPECT_EQ(decoder.window.PictureHeight(), c.height);
    // Every byte of the picture left behind must be zero.
    EXPECT_EQ(decoder.Picture(), Bytes(decoder.Picture().size(), 0)) << "black";
    if (c.placed) {
        // A placed picture is centred by half the box minus half its own size, clamped at zero.
        Size box = decoder.window.ScrollBoxSize();
        EXPECT_EQ(decoder.window.ImagePosition(),
                  (Point{std::max(box.width / 2 - c.width / 2, 0),
                         std::max(box.height / 2 - c.height / 2, 0)}));
    } else {
        EXPECT_EQ(decoder.window.ImagePosition(), earlier);
    }
    EXPECT_EQ(decoder.window.TextVisible(), c.showsText);
    EXPECT_EQ(decoder.Main(), "earlier main");
    EXPECT_EQ(decoder.Info(), "earlier info");
    EXPECT_FALSE(DecodeImage(c.file, c.position, true).Decoded());
}

INSTANTIATE_TEST_SUITE_P(Records, RefusedRecord, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& test) { return test.param.name; });

// The expected reasons show the order of checks. A 513 by 513 record reports TooWide, so width is
// checked before height. Height 513 with type 10 reports TooHigh, so height is checked before
// type.
TEST(DecodeImage, NamesTheReasonForARefusal) {
    struct Case {
        const char* name;
        Bytes file;
        ImageRefusal reason;
    };
    for (const Case& c : std::vector<Case>{
             {"width 513", RecordFile(Spec(513, 513, 0, 0)), ImageRefusal::TooWide},
             {"height 513", RecordFile(Spec(3, 513, 10, 0)), ImageRefusal::TooHigh},
             {"type 10", RecordFile(Spec(7, 5, 10, 4)), ImageRefusal::UnknownType},
             {"cut short", WithoutLastByte(RecordFile(Spec(7, 5, 0, 4))),
              ImageRefusal::PastFileEnd},
         }) {
        SCOPED_TRACE(c.name);
        const DecodedImage image = DecodeImage(c.file, kRecordPosition, false);
        EXPECT_EQ(image.refusal, c.reason);
        EXPECT_TRUE(image.picture.Empty());
    }
}

// The failing second render leaves 0 by 0, not the 20 by 20 picture from the first.
TEST(RenderImage, EveryCallStartsFromAnEmptyPicture) {
    Decoder decoder;
    decoder.Load(RecordFile(Spec(20, 20, 0, 4)));
    ASSERT_TRUE(decoder.Render());

    decoder.Load(RecordFile(Spec(600, 2, 0, 4)));
    EXPECT_FALSE(decoder.Render());
    EXPECT_EQ(decoder.window.PictureWidth(), 0);
    EXPECT_EQ(decoder.window.PictureHeight(), 0);
}

// With no node selected the main text stays empty, but the info text is still written.
TEST(RenderImage, WithNothingSelectedLeavesTheNodeTextEmpty) {
    Decoder decoder;
    decoder.Load(RecordFile(Spec(2, 2, 0, 4)));
    decoder.window.SelectNode(std::nullopt);

    ASSERT_TRUE(decoder.Render());
    EXPECT_EQ(decoder.Main(), "");
    EXPECT_EQ(decoder.Info(), "2x2x32bit type:0");
}

// ---- Placement in the 201 x 177 scroll box ----

struct PlacementCase {
    uint16_t width;
    uint16_t height;
    Point expected;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, CentresAndClampsToTheCorner) {
    const PlacementCase& c = GetParam();
    Decoder decoder;
    ASSERT_EQ(decoder.window.ScrollBoxSize(), (Size{201, 177}));
    decoder.Load(RecordFile(Spec(c.width, c.height, 0, 0)));

    ASSERT_TRUE(decoder.Render());
    EXPECT_EQ(decoder.window.ImagePosition(), c.expected);
}

// The scroll box is 201 by 177, so the centre is (100, 88). A 128 by 128 picture sits at 100-64 =
// 36 and 88-64 = 24; sides of 512 or 300 clamp to 0, and an empty picture sits at the centre.
INSTANTIATE_TEST_SUITE_P(
    ScrollBox, Placement,
    ::testing::Values(PlacementCase{128, 128, {36, 24}}, PlacementCase{7, 5, {97, 86}},
                      PlacementCase{512, 512, {0, 0}}, PlacementCase{300, 10, {0, 83}},
                      PlacementCase{10, 300, {95, 0}}, PlacementCase{0, 0, {100, 88}}));

} // namespace
} // namespace brindle::testing_inspect
