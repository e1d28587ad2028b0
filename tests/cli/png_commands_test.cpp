// save-png, extract --png and thumbnail, read back with ImageMagick and
// checked with pngcheck.
#include "tests/cli/pattern_image.h"
#include "tests/cli/run_cli.h"

#include "testing/child_process.h"
#include "testing/xom_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindle::cli {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;
using fixture::ImageSpec;
using fixture::XomBuilder;

// The record's pixels as a PNG holds them: rows from the top (the record
// starts at the bottom), red, green, blue (, alpha).
std::string RowsFromTheTop(const ImageSpec& image) {
    const size_t stride = image.pixels.size() / image.height;
    std::string rows;
    for (size_t y = image.height; y-- > 0;)
        rows.append(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                    image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    return rows;
}

// Whether pngcheck and ImageMagick run here. They are Linux's tools: on
// Windows the PNG files are compared byte for byte with the Linux build's
// instead (scripts/windows/compare-cli.sh).
bool CheckersRun() {
    static const bool run = fixture::RunChild(fixture::ChildRun("pngcheck", {"-h"})).started;
    return run;
}
#define SKIP_WITHOUT_CHECKERS()                                                                    \
    if (!CheckersRun())                                                                            \
    GTEST_SKIP() << "pngcheck and ImageMagick do not run here"

// pngcheck's verdict on the size and the kind, e.g. "4x2, 32-bit RGB+alpha".
std::string CheckPng(const std::string& path) {
    fixture::ChildRun run("pngcheck", {path});
    run.err = fixture::ChildOutput::Inherit();
    const fixture::ChildResult r = fixture::RunChild(run);
    EXPECT_EQ(r.exitStatus, 0) << r.out;
    const size_t open = r.out.find('(');
    const size_t end = r.out.find(", non-interlaced");
    if (open == std::string::npos || end == std::string::npos || end < open)
        return r.out;
    return r.out.substr(open + 1, end - open - 1);
}

// The pixels as ImageMagick reads them.
std::string Pixels(const std::string& path, const char* map) {
    fixture::ChildRun run("stream", {"-map", map, "-storage-type", "char", path, "-"});
    run.err = fixture::ChildOutput::Inherit();
    const fixture::ChildResult r = fixture::RunChild(run);
    EXPECT_EQ(r.exitStatus, 0);
    return r.out;
}

//  0 Mesh(1)     1 0x1 (mesh01)
//  2 XImage(3)   3 0x3 (empty) 0 x 3      4 0x2 (logo.tga) 32-bit 4 x 2
//                5 0x4 (flat.TGA) 24-bit 3 x 1
class PngCommands : public ::testing::Test {
protected:
    PngCommands() {
        XomBuilder xom;
        xom.Strings({"", "mesh01", "logo.tga", "empty", "flat.TGA"})
            .Type("Mesh", 1)
            .Type("XImage", 3)
            .Entry(fixture::GenericEntry(1, {7}))
            .Entry(fixture::ImageEntry(ImageSpec{0, 3, 0, 4, 3, 1, {}}))
            .Entry(fixture::ImageEntry(logo_))
            .Entry(fixture::ImageEntry(flat_));
        fixture::WriteFile(path_, xom.Build());
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fixture::TempDir dir_;
    std::string path_ = Path("c.xom");
    ImageSpec logo_ = PatternImage(4, 2, 4, 2);
    ImageSpec flat_ = PatternImage(3, 1, 0, 4);
};

TEST_F(PngCommands, SavePngWritesWhatSaveTgaWritesAsPng) {
    SKIP_WITHOUT_CHECKERS();
    CliResult r = RunCli({"save-png", path_, "4", Path("logo.png")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(CheckPng(Path("logo.png")), "4x2, 32-bit RGB+alpha");
    EXPECT_EQ(Pixels(Path("logo.png"), "rgba"), RowsFromTheTop(logo_));

    r = RunCli({"save-png", path_, "5", Path("flat.png")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckPng(Path("flat.png")), "3x1, 24-bit RGB");
    EXPECT_EQ(Pixels(Path("flat.png"), "rgb"), RowsFromTheTop(flat_));
}

TEST_F(PngCommands, SavePngWritesNothingWithoutAPicture) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "save-png: node 1 shows no picture, nothing saved\n"},
        {"2", "save-png: node 2 shows no picture, nothing saved\n"},
        {"3", "A picture of 0 x 3 pixels cannot be written as PNG.\n"},
    };
    for (const auto& [node, message] : cases) {
        CliResult r = RunCli({"save-png", path_, node, Path("none.png")});
        EXPECT_EQ(r.status, 1) << node;
        EXPECT_EQ(r.err, message);
        EXPECT_FALSE(fs::exists(Path("none.png"))) << node;
    }
}

TEST_F(PngCommands, ExtractPngWritesPicturesAsPngUnderTheTgaNames) {
    SKIP_WITHOUT_CHECKERS();
    CliResult r = RunCli({"extract", "--png", path_, Path("out")});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string out = Path("out");
    // The empty picture has its data file but no PNG.
    EXPECT_EQ(r.out, out + "/Mesh/mesh01_(0).bin\n" + out + "/XImage/empty_(0).bin\n" + out +
                         "/XImage/logo.tga_(1).bin\n" + out + "/XImage/logo.png\n" + out +
                         "/XImage/flat.TGA_(2).bin\n" + out + "/XImage/flat.png\n" +
                         "6 files written\n");
    RunCli({"save-png", path_, "4", Path("logo.png")});
    EXPECT_EQ(fixture::ReadFile(out + "/XImage/logo.png"), fixture::ReadFile(Path("logo.png")));
    EXPECT_EQ(CheckPng(out + "/XImage/flat.png"), "3x1, 24-bit RGB");
}

TEST_F(PngCommands, ThumbnailShrinksTheFirstPictureThatIsNotEmpty) {
    SKIP_WITHOUT_CHECKERS();
    CliResult r = RunCli({"thumbnail", path_, Path("thumb.png"), "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(CheckPng(Path("thumb.png")), "2x1, 32-bit RGB+alpha");

    // Never enlarged.
    r = RunCli({"thumbnail", path_, Path("big.png"), "256"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pixels(Path("big.png"), "rgba"), RowsFromTheTop(logo_));
}

TEST_F(PngCommands, ThumbnailWeighsColoursByTheirAlpha) {
    SKIP_WITHOUT_CHECKERS();
    // Top row: opaque red, then clear black; bottom row: opaque blue twice.
    ImageSpec image{2, 2, 0, 4, 1, 1, {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0}};
    XomBuilder xom;
    xom.Strings({"", "a"}).Type("XImage", 1).Entry(fixture::ImageEntry(image));
    fixture::WriteFile(Path("a.xom"), xom.Build());
    CliResult r = RunCli({"thumbnail", Path("a.xom"), Path("a.png"), "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A plain mean would darken the red and the blue with the clear pixel.
    EXPECT_EQ(Pixels(Path("a.png"), "rgba"), std::string("\x55\x00\xAA\xBF", 4));
}

TEST_F(PngCommands, ThumbnailOfAContainerWithoutPicturesWritesNothing) {
    XomBuilder xom;
    xom.Strings({"", "a"})
        .Type("Mesh", 1)
        .Type("XImage", 2)
        .Entry(fixture::GenericEntry(1))
        .Entry(fixture::ImageEntry(ImageSpec{0, 3, 0, 4, 1, 1, {}}))
        .Entry(fixture::ImageEntry(PatternImage(513, 1, 4, 1)));
    fixture::WriteFile(Path("none.xom"), xom.Build());
    for (const std::string& file : {Path("none.xom"), Path("missing.xom")}) {
        CliResult r = RunCli({"thumbnail", file, Path("thumb.png"), "128"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("thumbnail: " + file + " holds no picture, nothing written\n"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(Path("thumb.png")));
    }
}

} // namespace
} // namespace brindle::cli
