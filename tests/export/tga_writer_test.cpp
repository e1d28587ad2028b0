/*
 * Checks EncodeTga's output for PatternPicture pictures: an 18-byte header naming an uncompressed
 * true-colour picture, then the pixel rows, bottom row first, with no padding. The expected rows
 * are rebuilt from the pattern's rule rather than read from the picture, so the row order is
 * checked on its own.
 */
#include "export/tga_writer.h"

#include "testing/xom_builder.h"

#include "tests/export/pattern_picture.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

using fixture::Bytes;

// Clamped to the file's size, so a file shorter than a header gives a short slice and a failed
// comparison, not a read past its end.
Bytes Header(const Bytes& file) {
    return fixture::Slice(file, 0, std::min(file.size(), kTgaHeaderSize));
}

TEST(EncodeTga, HeaderDeclaresAnUncompressedTrueColourPictureFromTheLowerLeft) {
    Bytes file = EncodeTga(PatternPicture(256, 128, 32));
    // Byte 2 is 2, uncompressed true colour; bytes 12 to 15 hold 256 = 0x0100 and 128 = 0x0080,
    // low byte first; 0x20 is 32 bits, so the data is 256 * 128 * 4 = 131072 bytes.
    EXPECT_EQ(Header(file), (Bytes{0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x01, 0x80, 0x00, 0x20, 0x00}));
    EXPECT_EQ(file.size(), 18u + 131072u);

    file = EncodeTga(PatternPicture(300, 513, 24));
    EXPECT_EQ(Header(file), (Bytes{0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0x2C, 0x01, 0x01, 0x02, 0x18, 0x00}));
    EXPECT_EQ(file.size(), 18u + 300u * 513u * 3u);
}

TEST(EncodeTga, WritesRowsFromTheBottomUpWithoutPadding) {
    struct Case {
        int width, height, bits;
    };
    for (Case c : {Case{3, 2, 24}, Case{2, 3, 32}, Case{1, 1, 24}, Case{5, 4, 24}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        const Picture picture = PatternPicture(c.width, c.height, c.bits);
        Bytes expected = Header(EncodeTga(picture));
        for (int y = c.height - 1; y >= 0; --y) {
            // Built independently of the picture: byte i of row y is y * 40 + i + 1.
            for (int i = 0; i < c.width * c.bits / 8; ++i)
                expected.push_back(static_cast<uint8_t>(y * 40 + i + 1));
        }
        EXPECT_EQ(EncodeTga(picture), expected);
        EXPECT_EQ(expected.size(), 18u + static_cast<size_t>(c.width * c.height * c.bits / 8));
    }
}

// Row 1 (41 to 49) comes before row 0 (1 to 9): 18 header bytes plus two 9-byte rows make 36.
TEST(EncodeTga, ThreeByTwoAt24BitsIsTwoRowsOfNineBytes) {
    Bytes file = EncodeTga(PatternPicture(3, 2, 24));
    ASSERT_EQ(file.size(), 36u);
    EXPECT_EQ(fixture::Slice(file, 18, file.size()),
              (Bytes{41, 42, 43, 44, 45, 46, 47, 48, 49, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(EncodeTga, EmptyPictureIsTheHeaderWithItsZeroSize) {
    for (auto [width, height] : {std::pair{0, 16}, std::pair{16, 0}, std::pair{0, 0}}) {
        Bytes file = EncodeTga(PatternPicture(width, height, 32));
        ASSERT_EQ(file.size(), kTgaHeaderSize);
        // The sizes are read back low byte first, and a zero in either field still leaves only the
        // header.
        EXPECT_EQ(file[12] | file[13] << 8, width);
        EXPECT_EQ(file[14] | file[15] << 8, height);
        EXPECT_EQ(file[16], 32);
        EXPECT_EQ(file[17], 0);
    }
}

} // namespace
} // namespace brindle
