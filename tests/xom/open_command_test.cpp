/*
 * Tests the open command: each case builds container bytes with XomBuilder, opens them through
 * OpenedContainer, and checks the type tree, the string grid, the info and caption lines, and the
 * EntryIndex slots the open fills. TreeLines and GridLines flatten the window into strings so
 * whole views compare with ElementsAre, and SlotData reads back the file bytes a slot points at.
 * Further cases check what a cancelled or failed open leaves untouched, where the walk over
 * entries stops, and that a second open clears what the first put in the index.
 */
#include "xom/open_command.h"

#include "testing/xom_builder.h"
#include "tests/fixture/opened_container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;
using fixture::GenericEntry;
using fixture::OpenedContainer;
using fixture::XomBuilder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Flattens the two-level tree into one list: each top node's label, then its children indented by
// two spaces.
std::vector<std::string> TreeLines(const HeadlessWindow& window) {
    std::vector<std::string> lines;
    const TreeStore& tree = window.Tree();
    for (int32_t top = 0; top < tree.TopCount(); ++top) {
        // A child index of -1 names the top node itself rather than one of its children.
        lines.emplace_back(tree.Text(NodeRef{top, -1}));
        for (int32_t child = 0; child < tree.ChildCount(top); ++child)
            lines.push_back("  " + std::string(tree.Text(NodeRef{top, child})));
    }
    return lines;
}

// Each grid row as "key=value"; in the cases below row 0 is the title row, so it reads
// "Key=Value".
std::vector<std::string> GridLines(const HeadlessWindow& window) {
    std::vector<std::string> lines;
    for (int32_t row = 0; row < window.GridRowCount(); ++row)
        lines.push_back(window.GridKey(row) + "=" + window.GridValue(row));
    return lines;
}

// The bytes an entry's slot describes.
Bytes SlotData(const OpenedContainer& opened, int64_t node) {
    // The slot's dataPosition and DataLength pick out a span of the opened file's bytes; copying
    // them into Bytes lets ElementsAre compare them.
    const EntrySlot& slot = opened.state.EntryIndex.at(static_cast<size_t>(node));
    auto bytes =
        opened.state.FileBytes().subspan(slot.dataPosition, static_cast<size_t>(slot.DataLength()));
    return Bytes(bytes.begin(), bytes.end());
}

TEST(OpenCommand, ListsTypesStringsAndEntriesInTreeOrder) {
    XomBuilder xom;
    xom.Strings({"", "mesh01", "water"})
        .Type("A", 2)
        .Type("B", 0)
        .Type("C", 1)
        .Entry(GenericEntry(1, {0xAA}))
        .Entry(GenericEntry(2, {0xBB, 0xBC}))
        .Entry(GenericEntry(0));
    OpenedContainer opened(xom.Build());
    ASSERT_FALSE(opened.error) << *opened.error;

    // An entry label is its first index in upper-case hex plus the grid value at that row; index 0
    // lands on the title row, so C's entry reads "(Value)".
    EXPECT_THAT(TreeLines(opened.window), ElementsAre("A(2)", "  0x1 (mesh01)", "  0x2 (water)",
                                                      "B(0)", "C(1)", "  0x0 (Value)"));
    EXPECT_THAT(GridLines(opened.window), ElementsAre("Key=Value", "01=mesh01", "02=water"));
    // The first bracket is the count of strings listed, 3 here.
    EXPECT_EQ(opened.Info(), "Strings: (3) - (14)");
    EXPECT_EQ(opened.window.Caption(), "Brindle v1.5 by Tolvanek - [container0.xom]");

    // Slots follow the absolute node numbers: A = 0, its entries 1 and 2,
    // B = 3, C = 4, C's entry 5.
    // The index holds the slots the walk reached, and reads as empty past
    // them.
    const StrArr& index = opened.state.EntryIndex;
    EXPECT_EQ(index.size(), 6u);
    // Past the six walked slots the index still answers, even at 9999 and 10000, and reads as
    // empty.
    for (size_t empty : {0u, 3u, 4u, 6u, 9999u, 10000u})
        EXPECT_TRUE(index[empty].Empty()) << empty;
    // dataPosition lies 4 bytes past the entry's tag, and size counts those 4 tag bytes plus the
    // data: GenericEntry(1, {0xAA}) holds 5 data bytes, so 4 + 5; the entry with 0xBB, 0xBC holds
    // 6, so 4 + 6.
    EXPECT_EQ(index[1].dataPosition, xom.EntryTag(0) + 4);
    EXPECT_EQ(index[1].size, 4 + 5);
    EXPECT_EQ(index[2].size, 4 + 6);
    EXPECT_EQ(index[5].dataPosition, xom.EntryTag(2) + 4);
    EXPECT_THAT(SlotData(opened, 1), ElementsAre(0x01, 0x00, 0x00, 0x01, 0xAA));
}

// The caption keeps what follows whichever separator, backslash or slash, comes last; a name with
// neither stays whole.
TEST(OpenCommand, CaptionShowsTheNameAfterTheLastFolderSeparator) {
    struct Case {
        const char* path;
        const char* caption;
    };
    for (const Case& c : std::vector<Case>{
             {"C:\\games\\data\\Bundle.xom", "Brindle v1.5 by Tolvanek - [Bundle.xom]"},
             {"C:\\x\\y.xom", "Brindle v1.5 by Tolvanek - [y.xom]"},
             {"/home/modder/levels/Island.xom", "Brindle v1.5 by Tolvanek - [Island.xom]"},
             {"a\\b/c.xom", "Brindle v1.5 by Tolvanek - [c.xom]"},
             {"a/b\\c.xom", "Brindle v1.5 by Tolvanek - [c.xom]"},
             {"plain.xom", "Brindle v1.5 by Tolvanek - [plain.xom]"},
         }) {
        EXPECT_EQ(OpenedCaption(c.path), c.caption) << c.path;
    }
}

TEST(OpenCommand, CancelledDialogChangesNothing) {
    OpenedContainer opened(
        XomBuilder().Strings({"", "s"}).Type("A", 1).Entry(GenericEntry(1)).Build());
    const std::string caption = opened.window.Caption();
    const std::string main = opened.Main();
    const size_t slots = opened.state.EntryIndex.size();

    // A queued nullopt cancels the next dialog, so Button1Click, the open command, finds no path.
    opened.window.AnswerNextDialog(std::nullopt);
    Button1Click(opened.state, opened.window);

    EXPECT_EQ(opened.window.Caption(), caption);
    EXPECT_EQ(opened.Main(), main);
    // Two nodes are A and its one entry; the two grid rows are the title and "s".
    EXPECT_EQ(opened.window.Tree().NodeCount(), 2);
    EXPECT_EQ(opened.window.GridRowCount(), 2);
    EXPECT_EQ(opened.state.EntryIndex.size(), slots);
    EXPECT_FALSE(opened.state.EntryIndex[1].Empty());
}

TEST(OpenCommand, UnreadableFileNamesPathAndReasonAndKeepsTheOpenedOne) {
    OpenedContainer opened(
        XomBuilder().Strings({"", "s"}).Type("A", 1).Entry(GenericEntry(1)).Build());
    // Save Image is switched on first so that a failed open can be seen to leave it on.
    opened.window.SaveImageSetEnabled(true);
    const std::string caption = opened.window.Caption();
    const size_t bufferSize = opened.state.FileBuffer.size();

    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{
             {(opened.dir / "missing.xom").string(), "No such file or directory"},
             {opened.dir.Path().string(), "Is a directory"},
             // Endless, and opened it used to read as an empty container.
             {"/dev/zero", "not a regular file"},
         }) {
        std::optional<std::string> error = opened.Open(c.path);
        ASSERT_TRUE(error) << c.path;
        // The error quotes the path exactly as given, then carries the system's reason.
        EXPECT_THAT(*error, HasSubstr("\"" + c.path + "\""));
        EXPECT_THAT(*error, HasSubstr(c.reason));

        EXPECT_EQ(opened.window.Caption(), caption);
        EXPECT_TRUE(opened.window.SaveImageEnabled());
        EXPECT_EQ(opened.window.Tree().NodeCount(), 2);
        EXPECT_EQ(opened.window.GridRowCount(), 2);
        // The opened file's buffer keeps its size, so a failed open never replaces what was
        // loaded.
        EXPECT_EQ(opened.state.FileBuffer.size(), bufferSize);
        EXPECT_FALSE(opened.state.EntryIndex[1].Empty());
    }
}

TEST(OpenCommand, GraphSetOwnsExactlyOneEntry) {
    XomBuilder xom;
    xom.Strings({"", "g", "n"}).Type("XGraphSet", 5).Type("Next", 1);
    xom.Entry(GenericEntry(1)).Entry(GenericEntry(2)).Entry(GenericEntry(2));
    OpenedContainer opened(xom.Build());
    // XGraphSet declares 5 but is shown as 1 and takes one entry only; the next entry goes to
    // Next, and the third lies beyond every declared count.
    EXPECT_THAT(TreeLines(opened.window),
                ElementsAre("XGraphSet(1)", "  0x1 (g)", "Next(1)", "  0x2 (n)"));
}

TEST(OpenCommand, FirstIndexLooksUpTheGridWithOutOfRangeAsOut) {
    struct Case {
        std::vector<std::string> strings;
        uint32_t index;
        const char* label;
    };
    std::vector<std::string> many(300, "s");
    many[0] = "";
    // Indexes at or past the grid's row count show [OUT]; 299 is 0x12B, within the 300 rows, while
    // 500 is 0x1F4 and past them.
    for (const Case& c : std::vector<Case>{
             {{"", "a", "b"}, 0, "0x0 (Value)"},
             {{"", "a", "b"}, 2, "0x2 (b)"},
             {{"", "a", "b"}, 3, "0x3 ([OUT])"},
             {many, 299, "0x12B (s)"},
             {many, 500, "0x1F4 ([OUT])"},
             // No string listed: row 1 is the empty row, row 2 is past it.
             {{}, 1, "0x1 ()"},
             {{}, 2, "0x2 ([OUT])"},
             {{""}, 1, "0x1 ()"},
         }) {
        OpenedContainer opened(
            XomBuilder().Strings(c.strings).Type("T", 1).Entry(GenericEntry(c.index)).Build());
        ASSERT_EQ(opened.window.Tree().ChildCount(0), 1);
        EXPECT_EQ(opened.window.NodeText(NodeRef{0, 0}), c.label);
    }
}

TEST(OpenCommand, NoStringsShowsTheTitleAndOneEmptyRow) {
    OpenedContainer opened(XomBuilder().Type("T", 1).Entry(GenericEntry(0)).Build());
    // With no string table both brackets read 0, and the grid still holds the title plus one row
    // with empty key and value.
    EXPECT_EQ(opened.Info(), "Strings: (0) - (0)");
    EXPECT_THAT(GridLines(opened.window), ElementsAre("Key=Value", "="));
}

TEST(OpenCommand, OnlyTheLastRecordOfANameCountsForImages) {
    XomBuilder xom;
    // Two types share the name XImage, so their entries sit at nodes 1 and 3; Raw({0}) appends one
    // byte after the entries.
    xom.Strings({"", "x"}).Type("XImage", 1).Type("XImage", 1);
    xom.Entry(GenericEntry(1)).Entry(GenericEntry(1)).Raw({0});
    OpenedContainer opened(xom.Build());
    // Only the entry of the later XImage record is flagged as an image.
    EXPECT_EQ(opened.state.EntryIndex[1].isImage, 0);
    EXPECT_EQ(opened.state.EntryIndex[3].isImage, 1);
}

TEST(OpenCommand, FileLastEntryRunsExactlyToTheFileEnd) {
    XomBuilder xom;
    xom.Strings({"", "a"}).Type("T", 3);
    xom.Entry(GenericEntry(1, {1, 2}))
        .Entry(GenericEntry(1, {3}))
        .Entry(GenericEntry(1, {4, 5, 6}));
    Bytes file = xom.Build();
    OpenedContainer opened(file);

    const int64_t lastTag = static_cast<int64_t>(xom.EntryTag(2));
    // With no tag after it, the last entry's size runs from its tag to the end of the file.
    EXPECT_EQ(opened.state.EntryIndex[3].size, static_cast<int64_t>(file.size()) - lastTag);
    EXPECT_THAT(SlotData(opened, 3), ElementsAre(0x01, 0x00, 0x00, 0x01, 4, 5, 6));
    // Progress shows the entry before the last; the last gets no repaint.
    EXPECT_EQ(opened.Main(), "2");
    EXPECT_EQ(opened.window.Repaints(), 2);
}

TEST(OpenCommand, ShortLastEntryStillGetsTheSmallestSlot) {
    XomBuilder xom;
    // Entries with no data at all still become slots of size 4, just the tag, so DataLength is 0.
    xom.Type("T", 2).Entry({}).Entry({});
    Bytes file = xom.Build();
    OpenedContainer opened(file);
    EXPECT_EQ(opened.state.EntryIndex[1].size, 4);
    EXPECT_EQ(opened.state.EntryIndex[2].size, 4);
    EXPECT_EQ(opened.state.EntryIndex[2].DataLength(), 0);
}

TEST(OpenCommand, EntriesBeyondTheFileLeaveLaterTypesEmpty) {
    XomBuilder xom;
    xom.Strings({"", "a"}).Type("A", 3).Type("B", 2).Entry(GenericEntry(1)).Entry(GenericEntry(1));
    OpenedContainer opened(xom.Build());
    // A declares 3 but the file holds only 2 entries, so the walk ends there: A shows two children
    // and B none.
    EXPECT_THAT(TreeLines(opened.window), ElementsAre("A(3)", "  0x1 (a)", "  0x1 (a)", "B(2)"));
    // Node 3 would be A's third entry; it was never reached, so its slot is empty.
    EXPECT_TRUE(opened.state.EntryIndex[3].Empty());
}

TEST(OpenCommand, EntriesBeyondTheDeclaredCountsAreIgnored) {
    XomBuilder xom;
    xom.Strings({"", "a"}).Type("A", 1);
    xom.Entry(GenericEntry(1, {9, 9})).Entry(GenericEntry(1)).Entry(GenericEntry(1));
    OpenedContainer opened(xom.Build());
    // Only A and its one entry become nodes; the two extra entries are not walked.
    EXPECT_EQ(opened.window.Tree().NodeCount(), 2);
    // The walked entry still ends at the next tag.
    EXPECT_EQ(opened.state.EntryIndex[1].size, 4 + 6);
    EXPECT_EQ(opened.Main(), "1");
}

TEST(OpenCommand, TagBytesInsideDataEndTheEntryThere) {
    XomBuilder xom;
    xom.Strings({"", "a"}).Type("A", 3);
    xom.Entry(GenericEntry(1, {'x', 'C', 'T', 'N', 'R', 0x05, 'y'})).Entry(GenericEntry(1));
    OpenedContainer opened(xom.Build());
    // The "CTNR" inside the first entry's data starts a second entry; its
    // first index, 7 bytes on, is the "T" of the real next tag.
    EXPECT_EQ(opened.state.EntryIndex[1].size, 4 + 5);
    EXPECT_EQ(opened.state.EntryIndex[2].size, 4 + 2);
    // 0x54 is past the two grid rows, hence [OUT].
    EXPECT_EQ(opened.window.NodeText(NodeRef{0, 1}), "0x54 ([OUT])");
    // The real next entry still becomes A's third child, as A declares 3.
    EXPECT_EQ(opened.window.Tree().ChildCount(0), 3);
}

TEST(OpenCommand, SecondOpenLeavesNothingOfTheFirstInTheIndex) {
    XomBuilder first;
    first.Strings({"", "a"}).Type("XImage", 3);
    for (int i = 0; i < 3; ++i)
        first.Entry(GenericEntry(1, {1, 2, 3}));
    OpenedContainer opened(first.Build());
    ASSERT_EQ(opened.state.EntryIndex[3].isImage, 1);

    // The second container has one type and one entry, so only slot 1 should be filled.
    ASSERT_FALSE(opened.Open(XomBuilder().Type("Other", 1).Entry(GenericEntry(0)).Build()));
    for (size_t k = 0; k < 10; ++k) {
        // Slot 1 is filled by the second open, so it is the one slot not expected to be empty.
        if (k == 1)
            continue;
        EXPECT_TRUE(opened.state.EntryIndex[k].Empty()) << k;
        // The first container's image flags on slots 1 to 3 must not survive either.
        EXPECT_EQ(opened.state.EntryIndex[k].isImage, 0) << k;
    }
    EXPECT_THAT(TreeLines(opened.window), ElementsAre("Other(1)", "  0x0 (Value)"));
}

TEST(OpenCommand, OpenLeavesThePictureViewAndDisablesSaveImage) {
    OpenedContainer opened;
    opened.window.TextSetVisible(false);
    opened.window.SaveImageSetEnabled(true);
    opened.state.SelectedImage = 77;
    ASSERT_FALSE(opened.Open(XomBuilder().Type("T", 1).Entry(GenericEntry(0)).Build()));

    // The picture view that was showing stays showing, Save Image is switched off, and
    // SelectedImage is left untouched.
    EXPECT_FALSE(opened.window.TextVisible());
    EXPECT_FALSE(opened.window.SaveImageEnabled());
    EXPECT_EQ(opened.state.SelectedImage, 77u);
}

TEST(OpenCommand, TextViewGetsThisOpensDetailTextWhateverEndsTheWalk) {
    struct Case {
        const char* name;
        XomBuilder xom;
        int lines;
    };
    XomBuilder noDetails;
    noDetails.Type("A", 1).Type("B", 1).Entry(GenericEntry(0)).Entry(GenericEntry(0));
    XomBuilder lastEntryInDetailType;
    lastEntryInDetailType.Strings({"", "n"}).Type("A", 1).Type("XIntResourceDetails", 2);
    lastEntryInDetailType.Entry(GenericEntry(0))
        .Entry(fixture::IntEntry(5, 1))
        .Entry(fixture::IntEntry(6, 1));
    XomBuilder allInFirstType;
    allInFirstType.Strings({"", "n"}).Type("XIntResourceDetails", 1).Entry(fixture::IntEntry(5, 1));

    for (Case& c : std::vector<Case>{{"no detail types", noDetails, 0},
                                     {"last entry in a detail type", lastEntryInDetailType, 2},
                                     {"all entries in the first type", allInFirstType, 1}}) {
        OpenedContainer opened;
        // The earlier text must be replaced, not appended to.
        opened.window.TextSet("text of an earlier file\r\n");
        ASSERT_FALSE(opened.Open(c.xom.Build())) << c.name;
        const std::string text = FullText(opened.window.Text());
        int crlf = 0;
        // Counts CRLF line ends: none with no detail types, and one per XIntResourceDetails entry
        // otherwise, also when the walk ends inside a detail type.
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
            ++crlf;
        EXPECT_EQ(crlf, c.lines) << c.name;
        EXPECT_EQ(text.find("earlier"), std::string::npos) << c.name;
    }
}

TEST(OpenCommand, EveryNodeGetsItsSlotPastTenThousand) {
    XomBuilder xom;
    // Many's entries take nodes 1 to 12000, After takes node 12001 and its entry 12002, so slots
    // must grow past 10000.
    xom.Strings({"", "e"}).Type("Many", 12000).Type("After", 1);
    for (int i = 0; i < 12000; ++i)
        xom.Entry(GenericEntry(1));
    xom.Entry(GenericEntry(1, {7, 7, 7}));
    OpenedContainer opened(xom.Build());
    ASSERT_GE(opened.state.EntryIndex.size(), 12003u);
    // Each GenericEntry(1) slot is 4 tag bytes plus 4 index bytes.
    EXPECT_EQ(opened.state.EntryIndex[12000].size, 8);
    EXPECT_EQ(opened.state.EntryIndex[12000].dataPosition, xom.EntryTag(11999) + 4);
    EXPECT_THAT(SlotData(opened, 12002), ElementsAre(0x01, 0x00, 0x00, 0x01, 7, 7, 7));
}

TEST(OpenCommand, DeclaredCountsDoNotSizeTheIndexBeyondTheFile) {
    XomBuilder xom;
    // 300 types each declare 65535 entries, yet the file holds one.
    for (size_t i = 0; i < 300; ++i)
        xom.Type(fixture::Numbered("T", i), 65535);
    xom.Entry(GenericEntry(0));
    OpenedContainer opened(xom.Build());
    // The index may not be sized from the declared counts, which would call for millions of slots.
    EXPECT_LE(opened.state.EntryIndex.size(), 20000u);
    // 300 type nodes plus the single entry.
    EXPECT_EQ(opened.window.Tree().NodeCount(), 301);
}

} // namespace
} // namespace brindle
