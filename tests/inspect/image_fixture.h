/*
 * Test support for image decoding. RecordFile puts a tag in front of one image entry. Decoder
 * copies that file into a run state and calls RenderImage against a headless window whose tree has
 * one image node selected. ExpectedPicture works out the picture on its own: it flips the rows,
 * swaps the first and third channels and, when blending, mixes alpha over an 8-pixel checkerboard
 * using ReferenceBlend. Tests compare Decoder::Picture with that result.
 */
#pragma once
// A headless window and run state holding one image record, and a plain
// reference for what its picture should look like.

#include "headless/headless_window.h"
#include "inspect/render_image.h"
#include "testing/xom_builder.h"
#include "tests/fixture/text_tree.h"
#include "window/form_create.h"
#include "window/run_state.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace brindle::testing_inspect {

using fixture::Bytes;
using fixture::ImageSpec;

// The record's data start right after a "CTNR" tag at offset 0.
inline constexpr uint32_t kRecordPosition = 4;

inline Bytes RecordFile(const ImageSpec& imageSpec) {
    Bytes file = {'C', 'T', 'N', 'R'};
    Bytes record = fixture::ImageEntry(imageSpec);
    file.insert(file.end(), record.begin(), record.end());
    return file;
}

// Formats 2 and 4 carry four bytes per pixel; every other format value carries three.
inline int BytesPerPixel(const ImageSpec& imageSpec) {
    return imageSpec.format == 2 || imageSpec.format == 4 ? 4 : 3;
}

// The weight is a/256, not a/255, so full alpha still lets 1/256 of the background through. For
// example, c=0, a=255, k=255 gives 255/256, about 0.996, which rounds to 1.
inline uint8_t ReferenceBlend(uint8_t c, uint8_t a, uint8_t k) {
    // Every term is exact in binary, and nearbyint rounds halves to even.
    double weight = a / 256.0;
    return static_cast<uint8_t>(std::nearbyint(c * weight + k * (1 - weight)));
}

// Squares are 8 pixels wide, 255 for light and 192 for dark, counted from the source row. For
// example, x=9 and source row 3 give (1+0)%2 = 1, so the value is 192.
inline uint8_t CheckerValue(int x, int sourceRow) {
    return (x / 8 + sourceRow / 8) % 2 == 0 ? 255 : 192;
}

// The picture as rows from the top, written out pixel by pixel.
inline Bytes ExpectedPicture(const ImageSpec& imageSpec, bool blend) {
    const auto bpp = static_cast<size_t>(BytesPerPixel(imageSpec));
    const size_t width = imageSpec.width;
    Bytes picture(width * imageSpec.height * bpp);
    for (int y = 0; y < imageSpec.height; ++y) {
        for (int x = 0; x < imageSpec.width; ++x) {
            const auto column = static_cast<size_t>(x);
            const auto row = static_cast<size_t>(y);
            // Source rows run from the bottom, so source row y lands at picture row height-1-y;
            // with height 5, row 0 goes to row 4.
            const auto top = static_cast<size_t>(imageSpec.height - 1 - y);
            const uint8_t* s = &imageSpec.pixels[(row * width + column) * bpp];
            uint8_t* t = &picture[(top * width + column) * bpp];
            // Without blending, and for every 24-bit pixel, the first and third channels are
            // swapped and alpha is copied as it is.
            if (bpp == 3 || !blend) {
                t[0] = s[2];
                t[1] = s[1];
                t[2] = s[0];
                if (bpp == 4)
                    t[3] = s[3];
                continue;
            }
            // The checker phase follows the source row y, not the picture row top.
            uint8_t k = CheckerValue(x, y);
            t[0] = ReferenceBlend(s[2], s[3], k);
            t[1] = ReferenceBlend(s[1], s[3], k);
            t[2] = ReferenceBlend(s[0], s[3], k);
            t[3] = s[3];
        }
    }
    return picture;
}

inline const char* kNodeText = "0x8 (glow.tga)";

struct Decoder {
    RunState state;
    HeadlessWindow window;

    // The selected child's text is kNodeText, and tests expect that text in the main status panel
    // after a render.
    Decoder() {
        FormCreate(state, window);
        fixture::TextTree tree(window);
        NodeRef type = tree.AddTop("XImage(1)");
        window.SelectNode(tree.AddChild(type, kNodeText));
    }
    void Load(const Bytes& file) {
        // The buffer gets one zero byte beyond the file's bytes, while FileSize keeps the file's
        // own length, so the decoder's end check still sees the real end.
        Bytes buffer = file;
        buffer.push_back(0);
        state.FileBuffer = ByteBlock::CopyOf(buffer);
        state.FileSize = static_cast<int32_t>(file.size());
    }
    bool Render(uint32_t position = kRecordPosition, bool blend = true) {
        return RenderImage(state, window, position, blend);
    }
    Bytes Picture() const {
        auto bytes = window.CurrentPicture().Bytes();
        return Bytes(bytes.begin(), bytes.end());
    }
    std::string Main() const { return window.StatusText(state.MainPanel); }
    std::string Info() const { return window.StatusText(state.InfoPanel); }
};

} // namespace brindle::testing_inspect
