#pragma once
// A picture as the picture view holds it: rows from the top, pixels stored
// blue, green, red (and a fourth byte at 32 bits), rows packed back to back.
// The decoder returns one, the window shows one, the encoders write one.

#include <cstdint>
#include <span>
#include <vector>

namespace brindle {

class Picture {
public:
    Picture() = default; // 0 x 0
    // width x height black pixels; bits is 24 or 32.
    Picture(int width, int height, int bits);

    void Clear(); // 0 x 0, black
    void SetWidth(int width);
    void SetHeight(int height); // keeps the rows that stay, new rows are black

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Depth() const { return bits_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    size_t Stride() const { return static_cast<size_t>(width_) * static_cast<size_t>(bits_ / 8); }

    std::span<uint8_t> Row(int y);
    std::span<const uint8_t> Row(int y) const;
    std::span<const uint8_t> Bytes() const { return pixels_; }

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    int bits_ = 32;
    std::vector<uint8_t> pixels_;
};

} // namespace brindle
