// Every text the view can show gives the same lines one at a time as its
// whole text split the way the view splits it, and names a longest line.
#include "base/text_source.h"
#include "inspect/hex_dump.h"
#include "tests/fixture/hex_reference.h"
#include "tests/fixture/opened_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;

// Splits FullText with ForEachViewLine. LineCount and each Line must match those pieces,
// LongestLine must point at a line of the greatest length, and lines -1 and LineCount must come
// back empty.
void ExpectLinesOfTheWholeText(const TextSource& text, const std::string& what) {
    SCOPED_TRACE(what);
    const std::string whole = FullText(text);
    std::vector<std::string> lines;
    ForEachViewLine(whole, [&](size_t begin, size_t end) {
        lines.push_back(whole.substr(begin, end - begin));
    });
    ASSERT_EQ(text.LineCount(), static_cast<int64_t>(lines.size()));
    size_t longest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(text.Line(static_cast<int64_t>(i)), lines[i]) << "line " << i;
        longest = std::max(longest, lines[i].size());
    }
    // Compares lengths rather than indexes, so any line that ties for longest passes.
    EXPECT_EQ(text.Line(text.LongestLine()).size(), longest);
    EXPECT_EQ(text.Line(-1), "");
    EXPECT_EQ(text.Line(text.LineCount()), "");
}

TEST(TextSources, PlainTextsSplitAtEveryKindOfBreak) {
    // Covers CR LF, lone LF and lone CR breaks, a CR right before a CR LF, and texts made only of
    // breaks.
    for (const char* text : {"", "01  02", "01\r\n", "a\r\nb\nc\rd", "a\r\r\nb", "\r\n\r\n", "\n"})
        ExpectLinesOfTheWholeText(PlainText(text), std::string("plain \"") + text + "\"");
}

TEST(TextSources, HexDumpsOfEveryLengthAroundALine) {
    Bytes bytes(40);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + 5);
    const ByteBlock block = ByteBlock::CopyOf(bytes);
    // Lengths around the eight-byte line: none, part of a line, exactly one and two lines, one
    // byte more than each, and several lines.
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 40u}) {
        const HexDump dump(block, block.bytes().first(length));
        EXPECT_EQ(FullText(dump), fixture::ReferenceHexDump(block.bytes().first(length)));
        ExpectLinesOfTheWholeText(dump, "hex dump of " + std::to_string(length) + " bytes");
    }
}

TEST(TextSources, HexDumpStreamsBigEntriesInPieces) {
    // More than one streamed piece, with a line running across pieces.
    Bytes bytes((size_t{64} << 10) * 2 + 5, 0xAB);
    const ByteBlock block = ByteBlock::CopyOf(bytes);
    const HexDump dump(block, block.bytes());
    int pieces = 0;
    dump.Stream([&](std::string_view) { ++pieces; });
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(FullText(dump), fixture::ReferenceHexDump(block.bytes()));
}

TEST(TextSources, DetailLinesWithBreaksInTheirStrings) {
    fixture::XomBuilder xom;
    xom.Strings({"", "n", "li\r\nne", "a\rb\nc", "\r\n", "end\r"})
        .Type("XStringResourceDetails", 6)
        .Type("XIntResourceDetails", 2)
        .Type("XOther", 1)
        .Entry(fixture::StringEntry(2, 1))
        .Entry(fixture::StringEntry(1, 3))
        .Entry(fixture::StringEntry(4, 4))
        .Entry(fixture::StringEntry(5, 1))
        .Entry(fixture::StringEntry(1, 1))
        .Entry(fixture::StringEntry(3, 5))
        .Entry(fixture::IntEntry(7, 2))
        .Entry(fixture::IntEntry(8, 1))
        .Entry(fixture::GenericEntry(1));
    fixture::OpenedContainer opened(xom.Build());
    ASSERT_FALSE(opened.error) << *opened.error;
    const std::string whole = FullText(opened.window.Text());
    // The first detail line's string holds a CR LF, which stays inside the joined text, and a lone
    // CR begins the third string.
    EXPECT_EQ(whole.substr(0, 14), "n = li\r\nne\r\na\r");
    ExpectLinesOfTheWholeText(opened.window.Text(), "detail lines");
}

} // namespace
} // namespace brindle
