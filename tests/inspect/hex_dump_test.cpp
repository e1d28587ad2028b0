/*
 * Checks the hex dump text source in three ways. First, the text it makes for byte runs of several
 * lengths: two upper-case digits per byte and eight bytes a line, where the last byte of a full
 * line is followed by CR LF and every other byte by two blanks. Second, the range that ByteReader
 * hands it. Third, the mapping from a place in the text (line, column) back to a byte index, both
 * for a caret and for the start of a selection. DumpOf copies the bytes into a block and dumps all
 * of it, and the mapping fixture builds a fresh twenty-byte dump for each test.
 */
#include "inspect/hex_dump.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace brindle {
namespace {

using Bytes = std::vector<uint8_t>;

struct DumpCase {
    std::string name;
    Bytes bytes;
    std::string expected;
};

// The copy gives a block that holds exactly these bytes, so the dump covers them all and FullText
// joins its whole text.
std::string DumpOf(std::span<const uint8_t> bytes) {
    const ByteBlock block = ByteBlock::CopyOf(bytes);
    return FullText(brindle::HexDump(block, block.bytes()));
}

class HexDumpText : public ::testing::TestWithParam<DumpCase> {};

TEST_P(HexDumpText, EightBytesALine) {
    EXPECT_EQ(DumpOf(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HexDumpText,
    ::testing::Values(
        DumpCase{"Empty", {}, ""}, DumpCase{"OneByte", {0x0A}, "0A  "},
        DumpCase{"UpperCaseTwoDigits", {0x00, 0x0A, 0xFF, 0xab}, "00  0A  FF  AB  "},
        DumpCase{"OneFullLine", {1, 2, 3, 4, 5, 6, 7, 8}, "01  02  03  04  05  06  07  08\r\n"},
        DumpCase{"TenBytes",
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A},
                 "01  02  03  04  05  06  07  08\r\n09  0A  "},
        DumpCase{"SixteenBytes",
                 {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC,
                  0xFD, 0xFE, 0xFF},
                 "10  11  12  13  14  15  16  17\r\nF8  F9  FA  FB  FC  FD  FE  FF\r\n"}),
    [](const auto& test) { return test.param.name; });

// ByteReader::Bytes(start, count) is clipped to the file's end. A start at or past the end, a zero
// count or a negative count gives no bytes. For example, Bytes(3, 10) on five bytes yields only
// the bytes at 3 and 4.
TEST(HexDumpOfFile, ShowsOnlyBytesInsideTheFile) {
    const Bytes file = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4};
    const ByteReader reader(file);
    EXPECT_EQ(DumpOf(reader.Bytes(1, 3)), "C1  C2  C3  ");
    EXPECT_EQ(DumpOf(reader.Bytes(3, 10)), "C3  C4  ");
    EXPECT_EQ(DumpOf(reader.Bytes(5, 4)), "");
    EXPECT_EQ(DumpOf(reader.Bytes(2, 0)), "");
    EXPECT_EQ(DumpOf(reader.Bytes(2, -4)), "");
}

// A place in the text and the bytes under it. Twenty bytes: two whole lines
// and a short last line of four. The dump has no offset column and no
// character column: a line is its bytes' digits and the blanks after them.
struct MappingCase {
    std::string name;
    DumpPlace place;
    uint64_t under;     // the byte under a caret there
    uint64_t firstFrom; // the first byte of a selection that starts there
};

class HexDumpMapping : public ::testing::TestWithParam<MappingCase> {
protected:
    // Bytes 0xA0 to 0xB3, so each byte's two digits differ from every other byte's and show its
    // index.
    static Bytes TwentyBytes() {
        Bytes bytes(20);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(0xA0 + i);
        return bytes;
    }
    const ByteBlock block_ = ByteBlock::CopyOf(TwentyBytes());
    const brindle::HexDump dump_{block_, block_.bytes()};
};

TEST_P(HexDumpMapping, PlaceToByte) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(dump_.ByteUnder(c.place), c.under);
    EXPECT_EQ(dump_.FirstByteFrom(c.place), c.firstFrom);
}

INSTANTIATE_TEST_SUITE_P(Places, HexDumpMapping,
                         ::testing::Values(MappingCase{"FirstByteOfTheDump", {0, 0}, 0, 0},
                                           MappingCase{"SecondDigit", {0, 1}, 0, 0},
                                           MappingCase{"FirstBlankAfterTheDigits", {0, 2}, 0, 1},
                                           MappingCase{"SecondBlank", {0, 3}, 0, 1},
                                           MappingCase{"SecondByte", {0, 4}, 1, 1},
                                           MappingCase{"LastByteOfALine", {0, 28}, 7, 7},
                                           MappingCase{"LastDigitOfALine", {0, 29}, 7, 7},
                                           MappingCase{"EndOfAWholeLine", {0, 30}, 7, 8},
                                           MappingCase{"FirstByteOfALine", {1, 0}, 8, 8},
                                           MappingCase{"LastByteOfTheShortLine", {2, 12}, 19, 19},
                                           MappingCase{"BlanksEndingTheShortLine", {2, 14}, 19, 19},
                                           MappingCase{"EndOfTheShortLine", {2, 16}, 19, 19},
                                           MappingCase{"PastTheLastLine", {7, 0}, 19, 19},
                                           MappingCase{"BeforeTheFirstLine", {-1, 5}, 1, 1}),
                         [](const auto& test) { return test.param.name; });

// PlaceOf is the inverse mapping: the place it gives must hold that byte's digits, and both
// lookups must lead back to the same byte.
TEST_F(HexDumpMapping, EachBytesPlaceHoldsItsDigitsAndLeadsBackToIt) {
    for (uint64_t byte = 0; byte < 20; ++byte) {
        const DumpPlace place = brindle::HexDump::PlaceOf(byte);
        const std::string line = dump_.Line(place.line);
        // Guards the substr below against reading past the end of a short line.
        ASSERT_LE(place.column + 2, line.size()) << byte;
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(0xA0 + byte));
        EXPECT_EQ(line.substr(place.column, 2), digits) << byte;
        EXPECT_EQ(dump_.ByteUnder(place), byte);
        EXPECT_EQ(dump_.FirstByteFrom(place), byte);
    }
}

// Sixteen bytes end in a CR LF, so the dump counts a third, empty line, and a place on it maps to
// the last byte, 15. A dump with no bytes answers nullopt for both lookups.
TEST(HexDumpMappingEdges, EmptyLineAfterWholeLinesAndAnEmptyDump) {
    const Bytes sixteen(16, 0x11);
    const ByteBlock block = ByteBlock::CopyOf(sixteen);
    const brindle::HexDump dump(block, block.bytes());
    ASSERT_EQ(dump.LineCount(), 3);
    EXPECT_EQ(dump.ByteUnder({2, 0}), 15u);
    EXPECT_EQ(dump.FirstByteFrom({2, 0}), 15u);

    const brindle::HexDump empty(block, {});
    EXPECT_EQ(empty.ByteUnder({0, 0}), std::nullopt);
    EXPECT_EQ(empty.FirstByteFrom({0, 0}), std::nullopt);
}

// Position is the offset of the dumped span within the block: subspan(3, 2) gives 3, with two
// bytes shown.
TEST(HexDumpMappingEdges, PositionIsWhereTheBytesLieInTheBuffer) {
    const Bytes file = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4};
    const ByteBlock block = ByteBlock::CopyOf(file);
    const brindle::HexDump dump(block, block.bytes().subspan(3, 2));
    EXPECT_EQ(dump.Position(), 3);
    EXPECT_EQ(dump.Bytes().size(), 2u);
}

} // namespace
} // namespace brindle
