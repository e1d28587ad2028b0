/*
 * Keeps the pixel buffer the size of Stride() times the height after each change of size, so Row
 * can cut a span out of it with only a check of y.
 */
#include "base/picture.h"

#include <algorithm>
#include <stdexcept>

namespace brindle {

Picture::Picture(int width, int height, int bits)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bits_(bits) {
    if (bits != 24 && bits != 32)
        throw std::invalid_argument("picture depth must be 24 or 32 bits");
    pixels_.assign(Stride() * static_cast<size_t>(height_), 0);
}

void Picture::Clear() {
    width_ = 0;
    height_ = 0;
    // The depth stays as it was, so a later SetWidth and SetHeight still use it.
    pixels_.clear();
}

void Picture::SetWidth(int width) {
    width_ = std::max(width, 0);
    // Every row's layout changes with the stride, so all pixels go black rather than keeping
    // shifted bytes.
    pixels_.assign(Stride() * static_cast<size_t>(height_), 0);
}

void Picture::SetHeight(int height) {
    height_ = std::max(height, 0);
    // Rows keep their stride, so a resize keeps the top rows as they were.
    pixels_.resize(Stride() * static_cast<size_t>(height_), 0);
}

std::span<uint8_t> Picture::Row(int y) {
    // Out-of-range rows give an empty span instead of failing.
    if (y < 0 || y >= height_)
        return {};
    return std::span<uint8_t>(pixels_).subspan(Stride() * static_cast<size_t>(y), Stride());
}

std::span<const uint8_t> Picture::Row(int y) const {
    if (y < 0 || y >= height_)
        return {};
    return std::span<const uint8_t>(pixels_).subspan(Stride() * static_cast<size_t>(y), Stride());
}

} // namespace brindle
