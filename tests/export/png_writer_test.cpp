/*
 * Checks EncodePng by decoding its output with libpng's simplified read API and comparing the
 * reported width, height, format and every pixel with an expectation built separately from the
 * pattern formula. Pictures with no pixels must throw AppError instead.
 */
#include "export/png_writer.h"

#include "base/app_error.h"

#include "tests/export/pattern_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

namespace brindle {
namespace {

// What libpng reports back for one decoded file, so that the tests compare plain values and bytes.
struct ReadBack {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_uint_32 format = 0;
    std::vector<uint8_t> pixels; // in the file's own format
};

// The begin call fills width, height and format from the header. PNG_IMAGE_SIZE then sizes the
// buffer for that format, and a row stride of 0 asks for tightly packed rows from the top.
// Failures are EXPECTs, so a bad file fails the test while the comparisons still run.
ReadBack ReadPng(const std::vector<uint8_t>& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()))
        << image.message;
    ReadBack back{image.width, image.height, image.format, {}};
    back.pixels.resize(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, back.pixels.data(), 0, nullptr))
        << image.message;
    return back;
}

TEST(EncodePng, KeepsEveryPixelRowsFromTheTopInRgbOrder) {
    struct Case {
        int width, height, bits;
        png_uint_32 format;
    };
    for (Case c : {Case{3, 2, 24, PNG_FORMAT_RGB}, Case{2, 3, 32, PNG_FORMAT_RGBA},
                   Case{1, 1, 32, PNG_FORMAT_RGBA}, Case{512, 512, 24, PNG_FORMAT_RGB}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        const Picture picture = PatternPicture(c.width, c.height, c.bits);
        ReadBack back = ReadPng(EncodePng(picture));
        EXPECT_EQ(back.width, static_cast<png_uint_32>(c.width));
        EXPECT_EQ(back.height, static_cast<png_uint_32>(c.height));
        EXPECT_EQ(back.format, c.format);
        std::vector<uint8_t> expected;
        const int channels = c.bits / 8;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Built independently: byte i of row y is y * 40 + i + 1, B G R (A).
                auto byte = [&](int channel) {
                    // For example, 3 x 2 at 24 bits, y = 1, x = 2, channel 2 gives 40 + 6 + 2 + 1
                    // = 49.
                    return static_cast<uint8_t>(y * 40 + x * channels + channel + 1);
                };
                // The picture stores B G R, so the source's channel 2 comes first in the RGB order
                // that PNG reports.
                expected.insert(expected.end(), {byte(2), byte(1), byte(0)});
                if (channels == 4)
                    expected.push_back(byte(3));
            }
        EXPECT_EQ(back.pixels, expected);
    }
}

TEST(EncodePng, RefusesAPictureWithoutPixels) {
    // A zero width, a zero height or both.
    for (auto [width, height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        Picture picture(width, height, 32);
        EXPECT_THROW(EncodePng(picture), AppError) << width << "x" << height;
    }
}

} // namespace
} // namespace brindle
