/*
 * Zooms a picture by whole steps and cuts out one screen rectangle of the result. A ZoomStep is
 * either times:1 or 1:divisor, since In and Out each set the other side to 1. Closer and Farther
 * walk one chain through 1:1, clamped at both ends. ZoomedArea maps each screen pixel of the area
 * to one picture pixel through PicturePixel and blends 32-bit pictures over the checkerboard again
 * at screen scale.
 */
#include "inspect/zoomed_picture.h"

#include "inspect/pixel_rows.h"

#include <algorithm>
#include <vector>

namespace brindle {

ZoomStep ZoomStep::In(int times) {
    return ZoomStep(std::clamp(times, 1, kMostIn), 1);
}

ZoomStep ZoomStep::Out(int divisor) {
    return ZoomStep(1, std::clamp(divisor, 1, kMostOut));
}

ZoomStep ZoomStep::Closer() const {
    // 1:2 goes to 1:1, and 1:1 goes to 2:1; at 16:1, In(17) clamps back to 16:1.
    return divisor_ > 1 ? Out(divisor_ - 1) : In(times_ + 1);
}

ZoomStep ZoomStep::Farther() const {
    return times_ > 1 ? In(times_ - 1) : Out(divisor_ + 1);
}

int ZoomStep::ScreenLength(int pictureLength) const {
    if (pictureLength <= 0)
        return 0;
    // Zoomed out, the length rounds up: 10 pixels at 1:4 take 3 screen pixels. Zoomed in, 10
    // pixels at 3:1 take 30.
    return divisor_ > 1 ? (pictureLength + divisor_ - 1) / divisor_ : pictureLength * times_;
}

int ZoomStep::PicturePixel(int screen, int pictureLength) const {
    if (divisor_ == 1)
        return std::clamp(screen / times_, 0, pictureLength - 1);
    const int begin = std::clamp(screen * divisor_, 0, pictureLength - 1);
    const int end = std::min(pictureLength, begin + divisor_);
    // The middle of the block, cut at the picture's edge: at 1:4 with length 10, screen 2 begins
    // at 8 and ends at 10, giving 9.
    return begin + (end - begin) / 2;
}

Picture ZoomedArea(const Picture& picture, ZoomStep zoom, bool overCheckerboard, ScreenArea area) {
    const int zoomedWidth = zoom.ScreenLength(picture.Width());
    const int zoomedHeight = zoom.ScreenLength(picture.Height());
    const int left = std::clamp(area.left, 0, zoomedWidth);
    const int right = std::clamp(area.left + area.width, left, zoomedWidth);
    const int top = std::clamp(area.top, 0, zoomedHeight);
    // right is never below left, nor bottom below top, so an area wholly outside the zoomed
    // picture yields an empty picture.
    const int bottom = std::clamp(area.top + area.height, top, zoomedHeight);
    Picture zoomed(right - left, bottom - top, 32);
    if (zoomed.Empty())
        return zoomed;

    // Only a 32-bit picture has alpha to blend; a 24-bit one is copied even when the checkerboard
    // is asked for.
    const bool blend = overCheckerboard && picture.Depth() == 32;
    const size_t bytesPerPixel = static_cast<size_t>(picture.Depth() / 8);
    // Each column's byte offset into a source row is computed once, not once for every row.
    std::vector<size_t> columns(static_cast<size_t>(zoomed.Width()));
    for (int x = 0; x < zoomed.Width(); ++x)
        columns[static_cast<size_t>(x)] =
            static_cast<size_t>(zoom.PicturePixel(left + x, picture.Width())) * bytesPerPixel;

    for (int y = top; y < bottom; ++y) {
        const uint8_t* source = picture.Row(zoom.PicturePixel(y, picture.Height())).data();
        uint8_t* target = zoomed.Row(y - top).data();
        // Squares are counted from the zoomed picture's bottom row in screen pixels, so they stay
        // 8 screen pixels across at any zoom.
        const int rowFromBottom = zoomedHeight - 1 - y;
        for (int x = left; x < right; ++x, target += 4) {
            const uint8_t* pixel = source + columns[static_cast<size_t>(x - left)];
            if (blend) {
                const uint32_t k =
                    CheckerSquareIsLight(x, rowFromBottom) ? kCheckerLight : kCheckerDark;
                for (int channel = 0; channel < 3; ++channel)
                    target[channel] = BlendChannel(pixel[channel], pixel[3], k);
            } else {
                std::copy(pixel, pixel + 3, target);
            }
            // Every output pixel is opaque, blended or not.
            target[3] = 255;
        }
    }
    return zoomed;
}

} // namespace brindle
