#pragma once
// Pictures made smaller for previews such as file-manager thumbnails.

#include "base/picture.h"

namespace brindle {

// The size that fits maxSide x maxSide with the aspect ratio kept, never
// larger than the picture itself and never below 1 x 1 for a picture that
// is not empty.
struct FitSize {
    int width = 0;
    int height = 0;
};
FitSize FitWithin(int width, int height, int maxSide);

// The picture scaled down to FitWithin(..., maxSide) by area averaging:
// each new pixel is the mean of the source area it covers, parts of pixels
// weighted by how much of them it covers. At 32 bits the colours are
// weighted by their alpha, so clear pixels lend no colour to their
// neighbours. A picture that already fits is returned as it is.
Picture ShrinkToFit(const Picture& picture, int maxSide);

} // namespace brindle
