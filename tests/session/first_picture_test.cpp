// The thumbnail's picture found from the first bytes of a container is the
// one the whole container gives: over the fixtures, every cut of them and
// damaged copies, read in steps from one byte on so that every way of
// running out of bytes is met.
#include "session/first_picture.h"

#include "base/app_error.h"
#include "testing/costly_containers.h"
#include "testing/every_kind_container.h"
#include "testing/sample_container.h"
#include "testing/xom_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;
using fixture::ImageSpec;
using fixture::XomBuilder;

// Holds what opening the whole container gives: its first picture, and the session's errors only
// when no picture was found.
struct WholeFile {
    std::optional<Picture> picture;
    std::vector<std::string> errors;
};

WholeFile OpenedWhole(const Bytes& bytes) {
    ContainerSession session;
    session.OpenBytes(bytes, std::string());
    // Errors are kept only when no picture is found, so a picture ahead of a later failure
    // compares with no errors.
    WholeFile whole{FirstPicture(session), {}};
    if (!whole.picture)
        whole.errors = session.Errors();
    return whole;
}

void ExpectSameAsWhole(const Bytes& bytes, const std::string& name) {
    const WholeFile whole = OpenedWhole(bytes);
    // A first read of one or seven bytes makes the streamed reader run out at nearly every field.
    // kFirstPictureRead is the size it reads first by default.
    for (int64_t firstRead : {int64_t{1}, int64_t{7}, int64_t{100}, kFirstPictureRead}) {
        SCOPED_TRACE(name + ", first read " + std::to_string(firstRead));
        const StreamedPicture streamed = FirstPictureOfBytes(bytes, firstRead);
        EXPECT_EQ(streamed.picture, whole.picture);
        EXPECT_EQ(streamed.errors, whole.errors);
        // The streamed reader may stop early, but it must never count more bytes read than the
        // input has.
        EXPECT_LE(streamed.bytesRead, static_cast<int64_t>(bytes.size()));
    }
}

// Format 4 gets four pattern bytes per pixel, and any other format gets three.
ImageSpec Square(uint16_t side, uint8_t format) {
    ImageSpec spec;
    spec.width = side;
    spec.height = side;
    spec.format = format;
    spec.pixels = fixture::PatternPixels(side, side, format == 4 ? 4 : 3);
    return spec;
}

// Pictures that are refused, empty, cut short or lie after a detail entry
// whose lookup fails: each decides the first picture one way.
std::vector<std::pair<std::string, Bytes>> Containers() {
    std::vector<std::pair<std::string, Bytes>> containers{
        {"sample", fixture::SampleContainer()},
        {"every kind", fixture::EveryKindSpecimen()},
        {"picture first", fixture::PictureFirst(16, 300000)},
    };
    // The empty square is 0 by 0. tooWide claims 513 columns but carries only 2 by 2 pixels.
    // pastEnd keeps 10 of its 256 pixel bytes.
    ImageSpec empty = Square(0, 4);
    ImageSpec tooWide = Square(2, 4);
    tooWide.width = 513;
    ImageSpec pastEnd = Square(8, 4);
    pastEnd.pixels.resize(10);
    containers.emplace_back("empty, refused, then a picture",
                            XomBuilder()
                                .Strings({"", "a"})
                                .Type("XImage", 3)
                                .Entry(fixture::ImageEntry(empty))
                                .Entry(fixture::ImageEntry(tooWide))
                                .Entry(fixture::ImageEntry(Square(3, 3)))
                                .Build());
    // The first record's pixels run past the next entry into the last one.
    containers.emplace_back("pixels lying over the next entries",
                            XomBuilder()
                                .Strings({"", "a"})
                                .Type("XImage", 3)
                                .Entry(fixture::ImageEntry(pastEnd))
                                .Entry(fixture::ImageEntry(Square(2, 4)))
                                .Entry(fixture::GenericEntry(1, Bytes(400, 0x33)))
                                .Build());
    // With pastEnd as the only entry, the pixels it declares run past the end of the file.
    containers.emplace_back("a picture cut by the file's end",
                            XomBuilder()
                                .Strings({"", "a"})
                                .Type("XImage", 1)
                                .Entry(fixture::ImageEntry(pastEnd))
                                .Build());
    // A lookup past the string table ends the walk before the picture.
    containers.emplace_back("a failing detail line before the picture",
                            XomBuilder()
                                .Strings({"", "a"})
                                .Type("XStringResourceDetails", 1)
                                .Type("XImage", 1)
                                .Entry(fixture::StringEntry(1, 90))
                                .Entry(fixture::ImageEntry(Square(2, 4)))
                                .Build());
    // A container with types but no image, then one with no bytes at all.
    containers.emplace_back("no picture", XomBuilder().Type("XMesh", 2).Build());
    containers.emplace_back("nothing", Bytes());
    return containers;
}

TEST(FirstPicture, StreamedIsTheWholeFilesOverFixturesCutsAndDamage) {
    // The fixed seed makes the damaged copies the same on each run.
    std::mt19937 random(19);
    for (const auto& [name, bytes] : Containers()) {
        ExpectSameAsWhole(bytes, name);
        // Cuts every 13 bytes, and only for containers under 4096 bytes, so the large "picture
        // first" fixture is checked whole only.
        for (size_t cut = 0; cut < bytes.size() && bytes.size() < 4096; cut += 13)
            ExpectSameAsWhole(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut)),
                              name + " cut at " + std::to_string(cut));
        // Forty copies, each with four bytes at random positions overwritten with random values.
        for (int copy = 0; copy < 40 && !bytes.empty() && bytes.size() < 4096; ++copy) {
            Bytes damaged = bytes;
            for (int flip = 0; flip < 4; ++flip)
                damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            ExpectSameAsWhole(damaged, name + " damaged " + std::to_string(copy));
        }
    }
}

TEST(FirstPicture, ReadsAFileOnlyAsFarAsItsFirstPicture) {
    fixture::TempDir dir;
    // The container is 4 << 20 bytes with its 32 by 32 picture at the front. Finding it must take
    // only the first read of kFirstPictureRead bytes.
    const Bytes bytes = fixture::PictureFirst(32, 4 << 20);
    fixture::WriteFile(dir / "big.xom", bytes);
    const StreamedPicture found = FirstPictureOfFile((dir / "big.xom").string());
    ASSERT_TRUE(found.picture);
    EXPECT_EQ(found.picture->Width(), 32);
    EXPECT_EQ(found.bytesRead, kFirstPictureRead);
    EXPECT_TRUE(found.errors.empty());
}

// A missing file must give exactly the errors that ContainerSession::Open collects for it.
TEST(FirstPicture, AFileThatCannotBeOpenedIsReportedAsAnOpenReportsIt) {
    fixture::TempDir dir;
    const std::string missing = (dir / "missing.xom").string();
    const StreamedPicture found = FirstPictureOfFile(missing);
    EXPECT_FALSE(found.picture);
    ContainerSession session;
    session.Open(missing);
    EXPECT_EQ(found.errors, session.Errors());
}

} // namespace
} // namespace brindle
