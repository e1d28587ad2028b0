#include "export/png_writer.h"

#include "base/app_error.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace brindle {
namespace {

// libpng is C and leaves its error paths by longjmp, which skips C++
// destructors; everything it touches here is plain C memory, and the bytes
// are copied into a vector only after libpng is done.
struct PngSink {
    unsigned char* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};

void AppendToSink(png_structp png, png_bytep bytes, size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (length > sink->capacity - sink->size) {
        size_t capacity = sink->capacity == 0 ? 4096 : sink->capacity;
        while (capacity - sink->size < length) {
            if (capacity > SIZE_MAX / 2)
                png_error(png, "Out of memory");
            capacity *= 2;
        }
        void* grown = std::realloc(sink->data, capacity);
        if (!grown)
            png_error(png, "Out of memory");
        sink->data = static_cast<unsigned char*>(grown);
        sink->capacity = capacity;
    }
    std::memcpy(sink->data + sink->size, bytes, length);
    sink->size += length;
}

struct FreeMemory {
    void operator()(unsigned char* data) const { std::free(data); }
};

void FlushNothing(png_structp) {}

// The default handlers print to stderr; the caller reports failures itself.
[[noreturn]] void LeaveOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// False when libpng gave up; sink then holds whatever it had written.
bool WritePng(const Picture& picture, PngSink* sink) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveOnError, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, AppendToSink, FlushNothing);
    const int colourType = picture.Depth() == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()),
                 static_cast<png_uint_32>(picture.Height()), 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The picture stores blue before red.
    png_set_bgr(png);
    for (int y = 0; y < picture.Height(); ++y)
        png_write_row(png, picture.Row(y).data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePng(const Picture& picture) {
    if (picture.Empty())
        throw AppError("A picture of " + std::to_string(picture.Width()) + " x " +
                       std::to_string(picture.Height()) + " pixels cannot be written as PNG");
    PngSink sink;
    const bool written = WritePng(picture, &sink);
    std::unique_ptr<unsigned char, FreeMemory> owned(sink.data);
    if (!written)
        throw AppError("Cannot encode the picture as PNG");
    return std::vector<uint8_t>(sink.data, sink.data + sink.size);
}

} // namespace brindle
