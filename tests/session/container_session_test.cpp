// The session answers from what the viewer's handlers leave behind: the
// same answers whether the container comes from a path or from memory, the
// entry bytes and pictures the saves write, and errors as the message box
// shows them.
#include "session/container_session.h"

#include "export/memory_sink.h"
#include "export/tga_writer.h"
#include "testing/every_kind_container.h"
#include "testing/sample_container.h"
#include "testing/xom_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;
using fixture::XomBuilder;

// Everything the session answers after an open, gathered to compare.
struct Answers {
    std::string caption;
    std::string main;
    std::string info;
    std::vector<std::string> nodes; // index, label
    std::vector<std::string> typeNames;
    std::vector<std::pair<std::string, std::string>> strings;
    std::vector<std::string> lines;
    std::vector<std::pair<int64_t, Bytes>> entries; // position, bytes
    std::vector<std::optional<Picture>> pictures;
    std::vector<std::string> errors;
};

Answers AnswersOf(const ContainerSession& session) {
    Answers answers;
    answers.caption = session.Caption();
    answers.main = session.MainPanel();
    answers.info = session.InfoPanel();
    session.ForEachNode([&](int64_t index, NodeRef node) {
        answers.nodes.push_back(std::to_string(index) + " " + session.Label(node));
        if (node.IsTop())
            answers.typeNames.push_back(session.TypeName(node.top));
        const std::optional<EntryData> entry = session.Entry(index);
        if (entry)
            answers.entries.emplace_back(entry->position,
                                         Bytes(entry->bytes.begin(), entry->bytes.end()));
        answers.pictures.push_back(session.EntryPicture(index));
    });
    for (int32_t row = 1; row <= session.StringCount(); ++row) {
        StringRow text = session.String(row);
        answers.strings.emplace_back(text.key, text.value);
    }
    session.TextLines([&](std::string_view line) { answers.lines.emplace_back(line); });
    answers.errors = session.Errors();
    return answers;
}

// The second entry's value index 5 lies past the string table's rows, so
// the walk stops there with an error.
Bytes StopsAtAListError() {
    XomBuilder xom;
    xom.Strings({"", "Alpha"}).Type("XStringResourceDetails", 2);
    xom.Entry(fixture::StringEntry(1, 1)).Entry(fixture::StringEntry(5, 1));
    return xom.Build();
}

TEST(ContainerSession, AnswersTheSameFromBytesAsFromAPath) {
    const Bytes everyKind = fixture::EveryKindSpecimen();
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"every kind of entry", everyKind},
        {"the sample", fixture::SampleContainer()},
        {"a walk that stops at an error", StopsAtAListError()},
        {"a container cut in half", fixture::Slice(everyKind, 0, everyKind.size() / 2)},
        {"no bytes at all", {}},
    };
    fixture::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / "c.xom").string();
        fixture::WriteFile(path, c.bytes);
        ContainerSession fromPath;
        ContainerSession fromBytes;
        EXPECT_EQ(fromPath.Open(path), fromBytes.OpenBytes(c.bytes, path));
        const Answers a = AnswersOf(fromPath);
        const Answers b = AnswersOf(fromBytes);
        EXPECT_EQ(a.caption, b.caption);
        EXPECT_EQ(a.main, b.main);
        EXPECT_EQ(a.info, b.info);
        EXPECT_EQ(a.nodes, b.nodes);
        EXPECT_EQ(a.typeNames, b.typeNames);
        EXPECT_EQ(a.strings, b.strings);
        EXPECT_EQ(a.lines, b.lines);
        EXPECT_EQ(a.entries, b.entries);
        EXPECT_EQ(a.pictures, b.pictures);
        EXPECT_EQ(a.errors, b.errors);
    }
}

TEST(ContainerSession, ListsNodesInTreeOrderWithTheirEntries) {
    const Bytes file = fixture::EveryKindSpecimen();
    ContainerSession session;
    ASSERT_TRUE(session.OpenBytes(file, "every.xom"));
    EXPECT_EQ(session.Caption(), "Brindle v1.5 by Tolvanek - [every.xom]");
    ASSERT_EQ(session.TypeCount(), 9);
    EXPECT_EQ(session.NodeCount(), 22);

    // Indexes run from 0 in tree order, and each leads back to its node.
    int64_t expected = 0;
    session.ForEachNode([&](int64_t index, NodeRef node) {
        EXPECT_EQ(index, expected++);
        EXPECT_EQ(session.IndexOf(node), index);
        EXPECT_EQ(session.NodeAt(index), node);
        // A type node's label is its record's name and count; it has no
        // entry.
        if (node.IsTop()) {
            EXPECT_TRUE(session.Label(node).starts_with(session.TypeName(node.top) + "("));
            EXPECT_FALSE(session.Entry(index));
        }
    });
    EXPECT_EQ(expected, session.NodeCount());
    EXPECT_EQ(session.TypeName(6), "XGraphSet"); // one node, whatever it declares
    EXPECT_EQ(session.EntryCount(6), 1);
    for (int64_t outside : {int64_t{-1}, session.NodeCount(), int64_t{1} << 40}) {
        EXPECT_FALSE(session.NodeAt(outside));
        EXPECT_FALSE(session.Entry(outside));
        EXPECT_FALSE(session.EntryPicture(outside));
    }

    // Each entry's bytes follow its tag, and tag after tag they tile the
    // rest of the file: nothing is lost, nothing read past the end.
    Bytes tiled;
    int64_t first = -1;
    session.ForEachNode([&](int64_t index, NodeRef) {
        const std::optional<EntryData> entry = session.Entry(index);
        if (!entry)
            return;
        if (first < 0)
            first = entry->position;
        EXPECT_EQ(static_cast<int64_t>(tiled.size()), entry->position - first) << index;
        EXPECT_EQ(entry->size, static_cast<int32_t>(entry->bytes.size() + 4)) << index;
        tiled.insert(tiled.end(), {'C', 'T', 'N', 'R'});
        tiled.insert(tiled.end(), entry->bytes.begin(), entry->bytes.end());
    });
    ASSERT_GE(first, 4);
    EXPECT_EQ(tiled, fixture::Slice(file, static_cast<size_t>(first - 4), file.size()));

    // Only the image entries have pictures: their own depth, unblended.
    struct PictureCase {
        int64_t node;
        int width;
        int height;
        int depth;
    };
    for (const PictureCase& c : {PictureCase{18, 4, 3, 32}, PictureCase{19, 3, 2, 24}}) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(session.Entry(c.node) && session.Entry(c.node)->image);
        const std::optional<Picture> picture = session.EntryPicture(c.node);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
        EXPECT_EQ(picture->Depth(), c.depth);
    }
    EXPECT_FALSE(session.EntryPicture(21)); // XOther's entry
}

// What the session says a node's bytes and picture are is what the save
// buttons write for it. A save with nothing to save (on a type node) leaves
// no answer behind for the next one.
TEST(ContainerSession, EntryBytesAndPicturesAreWhatTheSavesWrite) {
    ContainerSession session;
    ASSERT_TRUE(session.OpenBytes(fixture::SampleContainer(), "sample.xom"));
    fixture::TempDir dir;
    int pictures = 0;
    for (int64_t node = 0; node < session.NodeCount(); ++node) {
        SCOPED_TRACE(node);
        ASSERT_TRUE(session.Select(node));
        const std::optional<EntryData> entry = session.Entry(node);
        const std::string bin = (dir / ("node" + std::to_string(node) + ".bin")).string();
        EXPECT_TRUE(session.SaveData(bin));
        if (!entry) {
            EXPECT_FALSE(std::filesystem::exists(bin));
            continue;
        }
        EXPECT_EQ(fixture::ReadFile(bin), Bytes(entry->bytes.begin(), entry->bytes.end()));

        const std::optional<Picture> picture = session.EntryPicture(node);
        EXPECT_EQ(session.PictureShown(), picture.has_value());
        EXPECT_EQ(session.CanSaveImage(), picture.has_value());
        if (!picture)
            continue;
        ++pictures;
        EXPECT_EQ(session.ImageToSave(), picture);
        const std::string tga = (dir / ("node" + std::to_string(node) + ".tga")).string();
        EXPECT_TRUE(session.SaveImage(tga));
        EXPECT_EQ(fixture::ReadFile(tga), EncodeTga(*picture));
    }
    EXPECT_GE(pictures, 2);
    EXPECT_TRUE(session.Errors().empty());
}

TEST(ContainerSession, SelectsAsAClickDoes) {
    ContainerSession session;
    ASSERT_TRUE(session.OpenBytes(fixture::EveryKindSpecimen(), "every.xom"));
    EXPECT_FALSE(session.ImageToSave());

    ASSERT_TRUE(session.Select(18));
    EXPECT_TRUE(session.PictureShown());
    EXPECT_EQ(session.MainPanel(), session.Label(*session.NodeAt(18)));
    EXPECT_EQ(session.InfoPanel(), "4x3x32bit type:0");
    // Shown over the checkerboard, where the picture to save has its alpha.
    EXPECT_EQ(session.ShownPicture().Width(), 4);
    EXPECT_NE(session.ShownPicture(), session.ImageToSave());

    // Without the preview an image entry shows as a hex dump, and the
    // picture previewed before is still the one to save.
    session.SetPreview(false);
    ASSERT_TRUE(session.Select(19));
    EXPECT_FALSE(session.PictureShown());
    EXPECT_EQ(session.MainPanel(), session.Label(*session.NodeAt(19)) + " 19(1)");
    std::vector<std::string> lines;
    session.TextLines([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines.size(), (session.Entry(19)->bytes.size() + 7) / 8);
    EXPECT_EQ(session.ImageToSave(), session.EntryPicture(18));

    EXPECT_FALSE(session.Select(session.NodeCount()));
    EXPECT_FALSE(session.Select(-1));
    EXPECT_TRUE(session.Errors().empty());
}

TEST(ContainerSession, CollectsErrorsAsTheMessageBoxShowsThem) {
    fixture::TempDir dir;
    const std::string missing = (dir / "missing.xom").string();

    ContainerSession session;
    EXPECT_FALSE(session.FirstError());
    ASSERT_TRUE(session.OpenBytes(fixture::EveryKindSpecimen(), "every.xom"));
    // A file that cannot be read leaves the container open before it.
    EXPECT_FALSE(session.Open(missing));
    EXPECT_EQ(session.NodeCount(), 22);
    // The walk's error ends the open; what it listed stays.
    EXPECT_FALSE(session.OpenBytes(StopsAtAListError(), "stops.xom"));
    EXPECT_EQ(session.NodeCount(), 2);
    EXPECT_EQ(session.Label(*session.NodeAt(1)), "Alpha = Alpha");
    // Writing where no folder is.
    EXPECT_FALSE(session.WriteFile((dir / "no" / "such.bin").string(), [] { return Bytes{1}; }));
    // An error while making the bytes is collected too, and nothing written.
    EXPECT_FALSE(session.WriteFile((dir / "made.bin").string(),
                                   []() -> Bytes { throw std::runtime_error("cannot make it"); }));
    EXPECT_FALSE(std::filesystem::exists(dir / "made.bin"));

    const std::vector<std::string> expected = {
        "Cannot open file \"" + missing + "\". No such file or directory.",
        "List index out of bounds (4)",
        "Cannot create file " + (dir / "no" / "such.bin").string() + ".",
        "cannot make it.",
    };
    EXPECT_EQ(session.Errors(), expected);
    EXPECT_EQ(session.FirstError(), expected.front());
}

// The same files, byte for byte, under the same names, whether extraction
// writes onto the disk or into memory.
TEST(ContainerSession, ExtractsIntoMemoryWhatItWritesOntoTheDisk) {
    ContainerSession session;
    ASSERT_TRUE(session.OpenBytes(fixture::SampleContainer(), "sample.xom"));
    fixture::TempDir dir;
    for (const bool png : {false, true}) {
        SCOPED_TRACE(png ? "png" : "tga");
        ExtractOptions options;
        options.picturesAsPng = png;
        std::vector<std::string> listed[2];
        std::vector<std::string> failed;
        auto listener = [&](std::vector<std::string>& paths) {
            return ExtractListener{
                [&](const std::string& path) { paths.push_back(path); },
                [&](const std::string& message) { failed.push_back(message); },
                nullptr,
            };
        };
        const std::filesystem::path out = dir / (png ? "png" : "tga");
        MemorySink memory(out.string());
        const ExtractReport inMemory = session.Extract(memory, options, listener(listed[0]));
        const ExtractReport onDisk = session.Extract(out.string(), options, listener(listed[1]));

        EXPECT_TRUE(failed.empty());
        EXPECT_EQ(listed[0], listed[1]);
        EXPECT_EQ(inMemory.written, onDisk.written);
        EXPECT_EQ(inMemory.bytesWritten, onDisk.bytesWritten);
        std::vector<std::string> files;
        for (const auto& [folder, inside] : memory.Folders()) {
            EXPECT_EQ(fixture::FolderNames(out / fixture::Utf8Path(folder)).size(), inside.size())
                << folder;
            for (const auto& [name, bytes] : inside) {
                // Extraction prints "/" below the folder it was given.
                files.push_back(out.string() + "/" + folder + "/" + name);
                EXPECT_EQ(
                    fixture::ReadFile(out / fixture::Utf8Path(folder) / fixture::Utf8Path(name)),
                    bytes)
                    << folder << "/" << name;
            }
        }
        EXPECT_EQ(fixture::FolderNames(out).size(), memory.Folders().size());
        std::sort(files.begin(), files.end());
        std::sort(listed[0].begin(), listed[0].end());
        EXPECT_EQ(files, listed[0]);
        EXPECT_GT(files.size(), 10u);
    }
}

} // namespace
} // namespace brindle
