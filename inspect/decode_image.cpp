/*
 * Decodes an image record into a picture, or names why it is refused. DecodeImage reads the
 * header, then checks width, height, type and whether the pixel block ends inside the file, in
 * that order, returning at the first refusal with the header kept. RenderImage mirrors this order
 * on the window, so the order must stay the same. Only a record that passes every check gets a
 * picture and has its rows converted.
 */
#include "inspect/decode_image.h"

#include "inspect/pixel_rows.h"
#include "xom/byte_reader.h"

namespace brindle {
namespace {

void ConvertRows(Picture& picture, std::span<const uint8_t> block, const ImageRecord& record,
                 bool blend) {
    const int height = record.height;
    const size_t rowBytes =
        static_cast<size_t>(record.width) * static_cast<size_t>(record.BytesPerPixel());
    // Four bytes a pixel is the 32-bit form with alpha; any other size is converted as 24-bit.
    const bool wide = record.BytesPerPixel() == 4;
    // Source row 0 is the picture's bottom row.
    for (int y = 0; y < height; ++y) {
        std::span<const uint8_t> source =
            block.subspan(static_cast<size_t>(y) * rowBytes, rowBytes);
        // Flips the rows: with height 4, source row 0 becomes picture row 3.
        std::span<uint8_t> target = picture.Row(height - 1 - y);
        if (!wide)
            ConvertRow24(source, target);
        else if (blend)
            BlendRow32(source, target, CheckerRowStartsLight(y));
        else
            ConvertRow32(source, target);
    }
}

} // namespace

DecodedImage DecodeImage(std::span<const uint8_t> bytes, int64_t dataPosition, bool blend) {
    const ByteReader file(bytes);
    DecodedImage image;
    image.record = ReadImageRecord(file, dataPosition);
    const ImageRecord& record = image.record;
    if (record.width > kMaxImageSide) {
        image.refusal = ImageRefusal::TooWide;
        return image;
    }
    if (record.height > kMaxImageSide) {
        image.refusal = ImageRefusal::TooHigh;
        return image;
    }
    if (!record.KnownType()) {
        image.refusal = ImageRefusal::UnknownType;
        return image;
    }
    // Nothing in the record bounds it by the file: a damaged or cut-short
    // record is refused rather than read past the file's end.
    image.pixelBlock = PixelBlockStart(file, record);
    // The whole block must end inside the file before any row of it is read.
    if (image.pixelBlock + record.PixelBlockSize() > file.Size()) {
        image.refusal = ImageRefusal::PastFileEnd;
        return image;
    }
    image.picture = Picture(record.width, record.height, record.Bits());
    ConvertRows(image.picture, file.Bytes(image.pixelBlock, record.PixelBlockSize()), record,
                blend);
    return image;
}

} // namespace brindle
