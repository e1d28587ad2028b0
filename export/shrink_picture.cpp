#include "export/shrink_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace brindle {
namespace {

// The source pixels one new pixel covers along an axis, with how much of
// each it covers. Along an axis of src pixels shrunk to dst, new pixel o
// spans [o * src, (o + 1) * src) and source pixel s spans [s * dst,
// (s + 1) * dst), in units of 1 / dst of a source pixel; the weights are the
// overlaps, so they are whole numbers and add up to src.
struct Cover {
    int first = 0;
    std::vector<uint64_t> weights;
};

std::vector<Cover> AxisCovers(int src, int dst) {
    const auto source = static_cast<uint64_t>(src);
    const auto target = static_cast<uint64_t>(dst);
    std::vector<Cover> covers(static_cast<size_t>(dst));
    for (uint64_t o = 0; o < target; ++o) {
        const uint64_t begin = o * source;
        const uint64_t end = begin + source;
        Cover& cover = covers[o];
        cover.first = static_cast<int>(begin / target);
        for (uint64_t s = begin / target; s * target < end; ++s)
            cover.weights.push_back(std::min(end, (s + 1) * target) - std::max(begin, s * target));
    }
    return covers;
}

uint8_t RoundedMean(uint64_t sum, uint64_t weight) {
    return static_cast<uint8_t>((sum + weight / 2) / weight);
}

} // namespace

FitSize FitWithin(int width, int height, int maxSide) {
    if (width <= maxSide && height <= maxSide)
        return {width, height};
    const int64_t longSide = std::max(width, height);
    const int64_t shortSide = std::min(width, height);
    const auto shrunk = static_cast<int>(
        std::max<int64_t>(1, (2 * shortSide * maxSide + longSide) / (2 * longSide)));
    return width >= height ? FitSize{maxSide, shrunk} : FitSize{shrunk, maxSide};
}

Picture ShrinkToFit(const Picture& picture, int maxSide) {
    const FitSize size = FitWithin(picture.Width(), picture.Height(), maxSide);
    if (picture.Empty() || (size.width == picture.Width() && size.height == picture.Height()))
        return picture;

    const std::vector<Cover> columns = AxisCovers(picture.Width(), size.width);
    const std::vector<Cover> rows = AxisCovers(picture.Height(), size.height);
    const size_t bytesPerPixel = static_cast<size_t>(picture.Depth() / 8);
    const bool withAlpha = bytesPerPixel == 4;
    const uint64_t area =
        static_cast<uint64_t>(picture.Width()) * static_cast<uint64_t>(picture.Height());

    Picture shrunk(size.width, size.height, picture.Depth());
    for (int y = 0; y < size.height; ++y) {
        const Cover& rowCover = rows[static_cast<size_t>(y)];
        std::span<uint8_t> target = shrunk.Row(y);
        for (int x = 0; x < size.width; ++x) {
            const Cover& columnCover = columns[static_cast<size_t>(x)];
            std::array<uint64_t, 3> plain{};    // colour times weight
            std::array<uint64_t, 3> weighted{}; // colour times alpha times weight
            uint64_t alpha = 0;                 // alpha times weight
            for (size_t i = 0; i < rowCover.weights.size(); ++i) {
                std::span<const uint8_t> source = picture.Row(rowCover.first + static_cast<int>(i));
                for (size_t j = 0; j < columnCover.weights.size(); ++j) {
                    const uint64_t weight = rowCover.weights[i] * columnCover.weights[j];
                    const uint8_t* pixel =
                        &source[(static_cast<size_t>(columnCover.first) + j) * bytesPerPixel];
                    const uint64_t a = withAlpha ? pixel[3] : 255;
                    alpha += a * weight;
                    for (size_t c = 0; c < 3; ++c) {
                        plain[c] += pixel[c] * weight;
                        weighted[c] += pixel[c] * a * weight;
                    }
                }
            }
            uint8_t* out = &target[static_cast<size_t>(x) * bytesPerPixel];
            // A wholly clear area keeps its plain mean colour, which no one
            // sees but keeps the result the same on every run.
            for (size_t c = 0; c < 3; ++c)
                out[c] = alpha > 0 ? RoundedMean(weighted[c], alpha) : RoundedMean(plain[c], area);
            if (withAlpha)
                out[3] = RoundedMean(alpha, area);
        }
    }
    return shrunk;
}

} // namespace brindle
