#pragma once
// An image record for the command tests: pixels from the fixture's pattern,
// at 32 bits for format 2 or 4 and at 24 bits otherwise.

#include "testing/xom_builder.h"

#include <cstdint>

namespace brindle::cli {

inline fixture::ImageSpec PatternImage(uint16_t width, uint16_t height, uint8_t format,
                                       uint32_t name) {
    const int bytesPerPixel = format == 2 || format == 4 ? 4 : 3;
    return fixture::ImageSpec{
        width, height, 0, format, name, 1, fixture::PatternPixels(width, height, bytesPerPixel)};
}

} // namespace brindle::cli
