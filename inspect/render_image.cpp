#include "inspect/render_image.h"

#include "inspect/decode_image.h"
#include "xom/opened_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace brindle {
namespace {

std::string SelectedNodeText(const WindowOps& window) {
    std::optional<NodeRef> node = window.TreeSelected();
    return node ? window.NodeText(*node) : std::string();
}

std::string PictureDescription(const ImageRecord& record) {
    char text[64];
    std::snprintf(text, sizeof text, "%dx%dx%dbit type:%d", int{record.width}, int{record.height},
                  record.Bits(), int{record.type});
    return text;
}

} // namespace

Point CentredPosition(Size box, int width, int height) {
    Point position{box.width / 2 - width / 2, box.height / 2 - height / 2};
    position.left = std::max(position.left, 0);
    position.top = std::max(position.top, 0);
    return position;
}

bool RenderImage(RunState& state, WindowOps& window, uint32_t dataPosition, bool blend) {
    DecodedImage image = DecodeImage(OpenedFile(state).All(), dataPosition, blend);
    const ImageRecord& record = image.record;

    // The window goes through the steps a decode into it would take, so a
    // refused record leaves what such a decode leaves.
    window.PictureClear();
    if (image.refusal == ImageRefusal::TooWide)
        return false;
    window.PictureSetWidth(record.width);
    if (image.refusal == ImageRefusal::TooHigh)
        return false;
    window.PictureSetHeight(record.height);
    window.ImageSetPosition(CentredPosition(window.ScrollBoxSize(), record.width, record.height));
    // A refused record leaves its black picture in place and lets the text
    // view cover it again.
    if (!image.Decoded()) {
        window.TextSetVisible(true);
        return false;
    }

    if (blend && record.BytesPerPixel() == 4) {
        DecodedImage own = DecodeImage(OpenedFile(state).All(), dataPosition, false);
        window.PictureShowOverCheckerboard(std::move(image.picture), std::move(own.picture));
    } else {
        window.PictureShow(std::move(image.picture));
    }
    window.StatusSetText(state.MainPanel, SelectedNodeText(window));
    window.StatusSetText(state.InfoPanel, PictureDescription(record));
    return true;
}

} // namespace brindle
