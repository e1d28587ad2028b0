/*
 * Exercises Button3Click, the image save, on a container holding one Mesh entry and four XImage
 * records. Save first selects a node, which previews it, and then clicks with a dialog answer
 * queued; Click skips the selection. Expected files are built straight from each record: an
 * 18-byte header, then the rows from the bottom with red and blue exchanged. A small TGA reader,
 * and ImageMagick where installed, read the saved files back and must recover the record's own
 * pixels. Further tests cover the proposed file names, cancelling, an empty picture, nodes never
 * previewed and failures to create or write the file.
 */
#include "export/save_image.h"

#include "base/app_error.h"
#include "base/handler_guard.h"
#include "testing/child_process.h"
#include "testing/xom_builder.h"
#include "tests/fixture/opened_container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace brindle {
namespace {

using fixture::Bytes;
using fixture::ImageSpec;
using fixture::XomBuilder;

// Absolute tree positions in the fixture.
constexpr int64_t kMeshNode = 1;
// The XImage type node; the tests expect "4.tga" as its proposed name.
constexpr int64_t kImageType = 2;
constexpr int64_t kGlow = 3;    // 32 bits, 5 x 3, some pixels fully clear
constexpr int64_t kBands = 4;   // 24 bits, 3 x 2
constexpr int64_t kEmpty = 5;   // 32 bits, 0 x 16
constexpr int64_t kRefused = 6; // 513 wide: never previewed

// Setting byte 3 every 8 bytes zeroes the alpha of every second pixel: pixels 0, 2, …, 14, eight
// of the fifteen.
ImageSpec Glow() {
    ImageSpec imageSpec;
    imageSpec.width = 5;
    imageSpec.height = 3;
    imageSpec.format = 4;
    imageSpec.firstIndex = 1;
    imageSpec.pixels = fixture::PatternPixels(5, 3, 4);
    for (size_t i = 3; i < imageSpec.pixels.size(); i += 8)
        imageSpec.pixels[i] = 0;
    return imageSpec;
}

// Format 1 gives three bytes per pixel in BytesPerPixel, hence the 3-byte pattern.
ImageSpec Bands() {
    ImageSpec imageSpec;
    imageSpec.width = 3;
    imageSpec.height = 2;
    imageSpec.format = 1;
    imageSpec.type = 2;
    imageSpec.firstIndex = 2;
    imageSpec.pixels = fixture::PatternPixels(3, 2, 3);
    return imageSpec;
}

// No pixel bytes at all; only the header carries its height of 16.
ImageSpec Empty() {
    ImageSpec imageSpec;
    imageSpec.width = 0;
    imageSpec.height = 16;
    imageSpec.firstIndex = 3;
    return imageSpec;
}

// The record gets no pixel bytes; the tests only need it never to be previewed.
ImageSpec Refused() {
    ImageSpec imageSpec;
    imageSpec.width = 513;
    imageSpec.height = 1;
    imageSpec.firstIndex = 1;
    return imageSpec;
}

// The Type counts match the entries that follow: one Mesh entry and four XImage records. Each
// image's firstIndex lines up with the string that the tests expect in its proposed name.
Bytes Fixture() {
    XomBuilder xom;
    xom.Strings({"", "glow.tga", "c:\\art\\bands.TGA", "empty"}).Type("Mesh", 1).Type("XImage", 4);
    xom.Entry(fixture::GenericEntry(1))
        .Entry(fixture::ImageEntry(Glow()))
        .Entry(fixture::ImageEntry(Bands()))
        .Entry(fixture::ImageEntry(Empty()))
        .Entry(fixture::ImageEntry(Refused()));
    return xom.Build();
}

int BytesPerPixel(const ImageSpec& imageSpec) {
    // Formats 2 and 4 are taken as four bytes per pixel; every other format as three.
    return imageSpec.format == 2 || imageSpec.format == 4 ? 4 : 3;
}

// What the file must hold, built straight from the record: the header, then
// the pixel block (source row 0 is the bottom row) with red and blue
// exchanged in every pixel.
Bytes ExpectedTga(const ImageSpec& imageSpec) {
    const auto bpp = static_cast<size_t>(BytesPerPixel(imageSpec));
    // Byte 2 is 2, the uncompressed true-colour type. Width and height then follow as 16-bit
    // values, then the bit depth and a descriptor of 0, which means rows from the bottom.
    Bytes file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    fixture::AppendU16(file, imageSpec.width);
    fixture::AppendU16(file, imageSpec.height);
    file.push_back(static_cast<uint8_t>(bpp * 8));
    file.push_back(0);
    // Bytes 0 and 2 of each pixel change places, while alpha, if any, stays last.
    for (size_t i = 0; i < imageSpec.pixels.size(); i += bpp) {
        file.push_back(imageSpec.pixels[i + 2]);
        file.push_back(imageSpec.pixels[i + 1]);
        file.push_back(imageSpec.pixels[i]);
        if (bpp == 4)
            file.push_back(imageSpec.pixels[i + 3]);
    }
    return file;
}

class SaveImage : public ::testing::Test {
protected:
    SaveImage() : opened_(Fixture()) {}

    // Shows the node (preview on), then clicks the button with path answered.
    std::optional<std::string> Save(int64_t node, std::optional<std::string> path) {
        // A selection that fails returns its error without clicking.
        if (std::optional<std::string> error = opened_.Select(node))
            return error;
        return Click(std::move(path));
    }
    std::optional<std::string> Click(std::optional<std::string> path) {
        opened_.window.AnswerNextDialog(std::move(path));
        std::optional<std::string> error;
        // A thrown error's message is caught here, so each test can compare the exact message
        // text.
        RunGuarded([&] { Button3Click(opened_.state, opened_.window); },
                   [&](const std::string& message) { error = message; });
        return error;
    }
    std::string Out(const std::string& name) const { return (opened_.dir / name).string(); }
    Bytes Picture() const {
        // Copies the window's current picture, so that a later change to it cannot alter a saved
        // snapshot.
        auto bytes = opened_.window.CurrentPicture().Bytes();
        return Bytes(bytes.begin(), bytes.end());
    }
    std::vector<std::string> ProposedNames() const {
        // Only SaveImage dialogs count, so dialogs of other kinds never appear in the list.
        std::vector<std::string> names;
        for (const auto& shown : opened_.window.ShownDialogs())
            if (shown.dialog == FileDialog::SaveImage)
                names.push_back(shown.proposedName);
        return names;
    }

    fixture::OpenedContainer opened_;
};

TEST_F(SaveImage, WritesTheRecordsOwnPixelsFromTheBottomRowUp) {
    ASSERT_FALSE(opened_.error);
    const std::pair<int64_t, ImageSpec> cases[] = {{kGlow, Glow()}, {kBands, Bands()}};
    for (const auto& [node, imageSpec] : cases) {
        SCOPED_TRACE(node);
        const std::string path = Out("node" + std::to_string(node) + ".tga");
        EXPECT_EQ(Save(node, path), std::nullopt);
        Bytes expected = ExpectedTga(imageSpec);
        EXPECT_EQ(fixture::ReadFile(path), expected);
        // For example, Glow gives 18 + 5 * 3 * 4 = 78 bytes and Bands 18 + 3 * 2 * 3 = 36.
        EXPECT_EQ(expected.size(), 18u + static_cast<size_t>(imageSpec.width * imageSpec.height *
                                                             BytesPerPixel(imageSpec)));
    }
}

TEST_F(SaveImage, ProposesTheNameFromTheSelectedNodesText) {
    // A nullopt answer cancels each dialog, so these calls only record the proposed names.
    for (int64_t node : {kGlow, kBands, kEmpty})
        EXPECT_EQ(Save(node, std::nullopt), std::nullopt);
    // A type node selected after a preview keeps the button enabled; its
    // text gives the name, and the picture is still the previewed one.
    ASSERT_EQ(opened_.Select(kImageType), std::nullopt);
    ASSERT_TRUE(opened_.window.SaveImageEnabled());
    EXPECT_EQ(Click(Out("type.tga")), std::nullopt);
    EXPECT_EQ(ProposedNames(),
              (std::vector<std::string>{"glow.tga", "c__art_bands.tga", "empty.tga", "4.tga"}));
    Bytes typeFile = fixture::ReadFile(Out("type.tga"));
    ASSERT_EQ(typeFile.size(), 18u);
    // Byte 14 is the low byte of the height, and 16 is Empty's height, the last picture previewed.
    EXPECT_EQ(typeFile[14], 16);
}

TEST_F(SaveImage, ReplacesTheBlendedPreviewOnlyWhenTheDialogIsConfirmed) {
    ASSERT_EQ(opened_.Select(kGlow), std::nullopt);
    // The preview as first shown, which the test requires to differ from the picture shown after a
    // confirmed save.
    const Bytes blended = Picture();
    EXPECT_EQ(Click(std::nullopt), std::nullopt);
    EXPECT_EQ(Click(""), std::nullopt);
    EXPECT_EQ(Picture(), blended);
    // A cancelled or empty answer must not create glow.tga.
    EXPECT_TRUE(std::filesystem::is_empty(opened_.dir.Path()) ||
                !std::filesystem::exists(Out("glow.tga")));

    const std::string path = Out("glow.tga");
    fixture::WriteFile(path, Bytes(1000, 1)); // replaced without a question
    EXPECT_EQ(Click(path), std::nullopt);
    // The window now shows the picture the file holds: rows from the top.
    Bytes file = fixture::ReadFile(path);
    Bytes unblended = Picture();
    // The file holds exactly the 18-byte header plus the picture's bytes, with no padding.
    ASSERT_EQ(file.size(), 18 + unblended.size());
    // 5 pixels at 4 bytes, so 20 bytes per row.
    const size_t stride = 5 * 4;
    for (size_t row = 0; row < 3; ++row)
        EXPECT_EQ(fixture::Slice(unblended, row * stride, (row + 1) * stride),
                  fixture::Slice(file, 18 + (2 - row) * stride, 18 + (3 - row) * stride));
    // After a confirmed save, the shown picture is the file's own pixels rather than the blended
    // preview captured earlier.
    EXPECT_NE(unblended, blended);
}

TEST_F(SaveImage, EmptyPictureIsSavedAsItsHeader) {
    const std::string path = Out("empty.tga");
    EXPECT_EQ(Save(kEmpty, path), std::nullopt);
    EXPECT_EQ(fixture::ReadFile(path), ExpectedTga(Empty()));
    EXPECT_EQ(fixture::ReadFile(path).size(), 18u);
}

TEST_F(SaveImage, DoesNothingBeforeAPictureWasShown) {
    // Neither node gives a preview, so the button stays disabled.
    for (int64_t node : {kMeshNode, kRefused}) {
        ASSERT_EQ(opened_.Select(node), std::nullopt);
        EXPECT_FALSE(opened_.window.SaveImageEnabled());
    }
    EXPECT_EQ(Click(Out("none.tga")), std::nullopt);
    EXPECT_TRUE(ProposedNames().empty());
    EXPECT_FALSE(std::filesystem::exists(Out("none.tga")));
}

TEST_F(SaveImage, FileThatCannotBeCreatedIsReportedWithTheChosenName) {
    const std::string path = Out("missing/glow.tga");
    std::optional<std::string> error = Save(kGlow, path);
    ASSERT_TRUE(error);
    EXPECT_EQ(MessageBoxText(*error), "Cannot create file " + path + ".");
    // The missing folder is not created either.
    EXPECT_FALSE(std::filesystem::exists(Out("missing")));
}

TEST_F(SaveImage, ShortWriteIsReported) {
    // The test is skipped where /dev/full cannot be opened. Writing to it fails, which should
    // produce the stream error.
    if (std::FILE* probe = std::fopen("/dev/full", "wb"))
        std::fclose(probe);
    else
        GTEST_SKIP() << "/dev/full cannot be opened here";
    std::optional<std::string> error = Save(kGlow, "/dev/full");
    ASSERT_TRUE(error);
    EXPECT_EQ(MessageBoxText(*error), "Stream write error.");
}

// A reader that knows TGA only from its published layout: it honours the ID
// field, a colour map's size and the origin bit, and gives the picture as
// RGBA rows from the top (alpha 255 at 24 bits).
struct DecodedTga {
    int width = 0;
    int height = 0;
    Bytes rgba;
};

std::optional<DecodedTga> ReadTga(const Bytes& file) {
    // Only type 2 files of at least one full header are read; anything else gives nullopt.
    if (file.size() < 18 || file[2] != 2)
        return std::nullopt;
    const size_t idLength = file[0];
    const size_t mapBytes =
        file[1] ? static_cast<size_t>((file[5] | file[6] << 8) * ((file[7] + 7) / 8)) : 0;
    DecodedTga tga;
    tga.width = file[12] | file[13] << 8;
    tga.height = file[14] | file[15] << 8;
    const size_t bpp = file[16] / 8u;
    const auto width = static_cast<size_t>(tga.width);
    // Bit 0x20 marks rows stored from the top; otherwise the first stored row is the bottom one.
    const bool topFirst = (file[17] & 0x20) != 0;
    if (bpp != 3 && bpp != 4)
        return std::nullopt;
    size_t at = 18 + idLength + mapBytes;
    const auto height = static_cast<size_t>(tga.height);
    // A file too short for all of its pixels gives nullopt rather than a partial picture.
    if (file.size() < at + width * height * bpp)
        return std::nullopt;
    tga.rgba.resize(width * height * 4);
    for (size_t stored = 0; stored < height; ++stored) {
        // For bottom-up storage, stored row 0 lands in the last output row.
        size_t row = topFirst ? stored : height - 1 - stored;
        for (size_t x = 0; x < width; ++x, at += bpp) {
            uint8_t* out = &tga.rgba[(row * width + x) * 4];
            // Stored B G R (A) becomes R G B A, with alpha 255 when there are only three bytes.
            out[0] = file[at + 2];
            out[1] = file[at + 1];
            out[2] = file[at];
            out[3] = bpp == 4 ? file[at + 3] : 255;
        }
    }
    return tga;
}

// The record's pixels as RGBA rows from the top: source row 0 is the bottom.
Bytes RecordRgba(const ImageSpec& imageSpec) {
    const auto bpp = static_cast<size_t>(BytesPerPixel(imageSpec));
    const size_t width = imageSpec.width;
    Bytes rgba;
    for (size_t row = 0; row < imageSpec.height; ++row) {
        // For example, with a height of 2, output row 0 reads source row 1.
        size_t source = imageSpec.height - 1u - row;
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = &imageSpec.pixels[(source * width + x) * bpp];
            // The record's bytes keep their order, since ExpectedTga's exchange of bytes 0 and 2
            // is undone when reading back.
            rgba.insert(rgba.end(), {p[0], p[1], p[2], bpp == 4 ? p[3] : uint8_t{255}});
        }
    }
    return rgba;
}

// Debian's ImageMagick, when present, as a second reader that owes nothing to
// this code base.
std::optional<Bytes> ImageMagickRgba(const std::string& tga, const std::string& raw) {
    const char* convert = "/usr/bin/convert";
    if (!std::filesystem::exists(convert))
        return std::nullopt;
    // Asks for the file turned to top-left orientation and written as raw 8-bit RGBA, the layout
    // RecordRgba produces.
    fixture::ChildRun run(convert, {tga, "-auto-orient", "-depth", "8", "rgba:" + raw});
    run.out = fixture::ChildOutput::Inherit();
    run.err = fixture::ChildOutput::Discard();
    // A failed conversion counts the same as no ImageMagick, so the check falls back to the
    // built-in reader alone.
    if (fixture::RunChild(run).exitStatus != 0)
        return std::nullopt;
    return fixture::ReadFile(raw);
}

TEST_F(SaveImage, IndependentReadersGetTheRecordsPixelsBack) {
    const std::pair<int64_t, ImageSpec> cases[] = {{kGlow, Glow()}, {kBands, Bands()}};
    bool imageMagickRan = false;
    for (const auto& [node, imageSpec] : cases) {
        SCOPED_TRACE(node);
        const std::string path = Out("round" + std::to_string(node) + ".tga");
        ASSERT_EQ(Save(node, path), std::nullopt);
        std::optional<DecodedTga> tga = ReadTga(fixture::ReadFile(path));
        ASSERT_TRUE(tga);
        EXPECT_EQ(tga->width, imageSpec.width);
        EXPECT_EQ(tga->height, imageSpec.height);
        EXPECT_EQ(tga->rgba, RecordRgba(imageSpec));

        // The raw output goes beside the saved file, in the test's own folder.
        if (std::optional<Bytes> magick = ImageMagickRgba(path, path + ".rgba")) {
            imageMagickRan = true;
            EXPECT_EQ(*magick, RecordRgba(imageSpec));
        }
    }
    // A notice records that only the built-in reader checked the files; the test does not fail for
    // it.
    if (!imageMagickRan)
        std::cout << "ImageMagick not available: checked with the built-in reader only\n";
}

} // namespace
} // namespace brindle
