#include "export/tga_writer.h"

#include <algorithm>

namespace brindle {

std::vector<uint8_t> EncodeTga(const Picture& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    const int bits = picture.Depth();
    const size_t stride = picture.Stride();
    const size_t rows = picture.Empty() ? 0 : static_cast<size_t>(height);
    // The file at its whole size from the start, so nothing moves as it fills.
    std::vector<uint8_t> file(kTgaHeaderSize + stride * rows, 0);
    file[2] = 2; // uncompressed true-colour
    file[12] = static_cast<uint8_t>(width);
    file[13] = static_cast<uint8_t>(width >> 8);
    file[14] = static_cast<uint8_t>(height);
    file[15] = static_cast<uint8_t>(height >> 8);
    file[16] = static_cast<uint8_t>(bits);
    // Descriptor 0: origin at the lower left, no attribute bits declared.
    auto out = file.begin() + kTgaHeaderSize;
    for (int y = static_cast<int>(rows) - 1; y >= 0;
         --y, out += static_cast<std::ptrdiff_t>(stride)) {
        std::span<const uint8_t> row = picture.Row(y);
        std::copy(row.begin(), row.end(), out);
    }
    return file;
}

} // namespace brindle
