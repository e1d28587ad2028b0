#pragma once
// An XImage record turned into a picture value, or the reason it is
// refused. Nothing here touches a window: the preview, the saves, the
// command line and the fuzz target all decode through this.

#include "base/picture.h"
#include "inspect/image_record.h"

#include <cstdint>
#include <span>

namespace brindle {

enum class ImageRefusal {
    None,
    TooWide,     // width above 512
    TooHigh,     // height above 512
    UnknownType, // T of 10 or more
    PastFileEnd, // the pixel block reaches past the file's end
};

struct DecodedImage {
    ImageRecord record; // the header fields as read, also when refused
    ImageRefusal refusal = ImageRefusal::None;
    int64_t pixelBlock = 0; // position of the first pixel
    Picture picture;        // width x height at 24 or 32 bits when decoded

    bool Decoded() const { return refusal == ImageRefusal::None; }
};

// Decodes the record whose data begin at dataPosition in file (the opened
// file's own bytes), blending 32-bit pixels over the checkerboard when
// asked. Never reads outside file.
DecodedImage DecodeImage(std::span<const uint8_t> file, int64_t dataPosition, bool blend);

} // namespace brindle
