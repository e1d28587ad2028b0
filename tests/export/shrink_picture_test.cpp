#include "export/shrink_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace brindle {
namespace {

using Pixels = std::vector<uint8_t>;

Picture Make(int width, int height, int bits, const Pixels& bytes) {
    Picture picture(width, height, bits);
    const size_t stride = picture.Stride();
    for (int y = 0; y < height; ++y) {
        std::span<uint8_t> row = picture.Row(y);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride),
                    stride, row.begin());
    }
    return picture;
}

Pixels BytesOf(const Picture& picture) {
    return Pixels(picture.Bytes().begin(), picture.Bytes().end());
}

TEST(FitWithin, KeepsTheAspectRatioAndNeverEnlarges) {
    struct Case {
        int width, height, side, fitWidth, fitHeight;
    };
    const Case cases[] = {
        {512, 256, 128, 128, 64}, {256, 512, 128, 64, 128}, {100, 100, 128, 100, 100},
        {128, 1, 128, 128, 1},    {512, 1, 128, 128, 1},    {3, 2, 2, 2, 1},
        {300, 200, 128, 128, 85}, {200, 300, 128, 85, 128}, {512, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        FitSize size = FitWithin(c.width, c.height, c.side);
        EXPECT_EQ(size.width, c.fitWidth) << c.width << "x" << c.height << " in " << c.side;
        EXPECT_EQ(size.height, c.fitHeight) << c.width << "x" << c.height << " in " << c.side;
    }
}

TEST(ShrinkToFit, APictureThatFitsStaysAsItIs) {
    Picture picture = Make(2, 1, 24, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ShrinkToFit(picture, 2), picture);
    EXPECT_EQ(ShrinkToFit(picture, 100), picture);
}

TEST(ShrinkToFit, AveragesTheAreaEachNewPixelCovers) {
    // 4 x 2 to 2 x 1: each new pixel is the mean of a 2 x 2 block.
    Picture picture = Make(4, 2, 24, {0, 10, 20, 4, 10, 20, 100, 0, 0, 200, 0, 0, //
                                      0, 30, 20, 4, 30, 20, 100, 0, 2, 201, 0, 0});
    EXPECT_EQ(BytesOf(ShrinkToFit(picture, 2)), (Pixels{2, 20, 20, 150, 0, 1}));

    // 3 x 1 to 2 x 1: the middle pixel counts half for each new one, so
    // each is (2 * outer + middle) / 3.
    picture = Make(3, 1, 24, {0, 0, 0, 90, 90, 90, 255, 255, 255});
    EXPECT_EQ(BytesOf(ShrinkToFit(picture, 2)), (Pixels{30, 30, 30, 200, 200, 200}));
}

TEST(ShrinkToFit, ClearPixelsLendNoColour) {
    // Opaque blue (B G R A) beside clear white: the colour stays blue, the
    // alpha halves.
    Picture picture = Make(2, 1, 32, {255, 0, 0, 255, 255, 255, 255, 0});
    EXPECT_EQ(BytesOf(ShrinkToFit(picture, 1)), (Pixels{255, 0, 0, 128}));

    // Wholly clear: the plain mean colour, still clear.
    picture = Make(2, 1, 32, {10, 20, 30, 0, 30, 40, 50, 0});
    EXPECT_EQ(BytesOf(ShrinkToFit(picture, 1)), (Pixels{20, 30, 40, 0}));
}

TEST(ShrinkToFit, ALongStripKeepsOnePixelAcross) {
    Picture picture(512, 1, 32);
    Picture shrunk = ShrinkToFit(picture, 16);
    EXPECT_EQ(shrunk.Width(), 16);
    EXPECT_EQ(shrunk.Height(), 1);
    EXPECT_EQ(shrunk.Depth(), 32);
}

} // namespace
} // namespace brindle
