#pragma once
// A picture for the encoder tests whose every byte tells its row, column and
// channel apart: byte i of row y is y * 40 + i + 1 (mod 256).

#include "base/picture.h"

#include <cstddef>
#include <cstdint>

namespace brindle {

inline Picture PatternPicture(int width, int height, int bits) {
    Picture picture(width, height, bits);
    for (int y = 0; y < height; ++y) {
        std::span<uint8_t> row = picture.Row(y);
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<uint8_t>(static_cast<size_t>(y) * 40 + i + 1);
    }
    return picture;
}

} // namespace brindle
