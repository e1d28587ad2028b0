#pragma once
// PNG through libpng: 8-bit RGBA for a 32-bit picture (alpha is the
// picture's fourth byte), 8-bit RGB for a 24-bit one, rows from the top.

#include "base/picture.h"

#include <cstdint>
#include <vector>

namespace brindle {

// The picture as a whole PNG file. Throws AppError for a picture with a
// width or height of 0, which PNG cannot hold, and when libpng fails.
std::vector<uint8_t> EncodePng(const Picture& picture);

} // namespace brindle
