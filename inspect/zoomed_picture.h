#pragma once
// The picture area's zoom. Steps are whole, 1:8 ... 1:2, 1:1, 2:1 ... 16:1,
// so each pixel of the picture becomes a whole square of screen pixels, or
// each screen pixel shows one pixel of the picture: nearest neighbour, and
// the pixels stay sharp. A picture shown over the checkerboard is blended
// again at the screen's scale, so the checkerboard's squares keep their
// size on the screen whatever the zoom.

#include "base/picture.h"

#include <cstdint>

namespace brindle {

class ZoomStep {
public:
    static constexpr int kMostIn = 16; // 16:1
    static constexpr int kMostOut = 8; // 1:8
    constexpr ZoomStep() = default;    // 1:1
    static ZoomStep In(int times);     // times:1, held to the steps
    static ZoomStep Out(int divisor);  // 1:divisor, held to the steps

    ZoomStep Closer() const;  // the next step in, or this at the last
    ZoomStep Farther() const; // the next step out, or this at the last
    bool IsActual() const { return times_ == 1 && divisor_ == 1; }
    int Times() const { return times_; }
    int Divisor() const { return divisor_; }

    // The screen length of a picture length: a zoomed-out picture keeps a
    // screen pixel for a part of a block as well.
    int ScreenLength(int pictureLength) const;
    // The picture pixel that screen pixel `screen` shows, for a picture side
    // of pictureLength (> 0) pixels: the middle of its block when zoomed out.
    int PicturePixel(int screen, int pictureLength) const;

    friend bool operator==(const ZoomStep&, const ZoomStep&) = default;

private:
    constexpr ZoomStep(int times, int divisor) : times_(times), divisor_(divisor) {}

    int times_ = 1;
    int divisor_ = 1;
};

// A rectangle of the zoomed picture, in screen pixels from its top-left.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The part `area` of picture zoomed by zoom, as 32-bit pixels (blue, green,
// red, 255), cut to the zoomed picture's bounds. Over the checkerboard, the
// picture is taken as the record's own pixels (32-bit, with their alpha) and
// blended over squares of 8 x 8 screen pixels counted from the zoomed
// picture's bottom-left corner, exactly as the decoder blends at 1:1;
// otherwise its colour bytes are shown as they are.
Picture ZoomedArea(const Picture& picture, ZoomStep zoom, bool overCheckerboard, ScreenArea area);

} // namespace brindle
