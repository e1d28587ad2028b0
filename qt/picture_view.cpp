/*
 * Converts a Picture into a QImage and paints it, either whole at 1:1 or, when zoomed, only the
 * exposed area built by ZoomedArea. Every change to the picture goes through PictureChanged, which
 * rebuilds the cached image, drops the unblended pixels, returns to 1:1 and resizes the widget to
 * the picture.
 */
#include "qt/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace brindle::qt {

QImage OpaqueImageOf(const Picture& picture) {
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return {};
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    // Depth is in bits: 24 gives 3 bytes a pixel and 32 gives 4, whose fourth byte is skipped.
    const size_t bytesPerPixel = static_cast<size_t>(picture.Depth() / 8);
    for (int y = 0; y < picture.Height(); ++y) {
        std::span<const uint8_t> row = picture.Row(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x) {
            const uint8_t* pixel = row.data() + static_cast<size_t>(x) * bytesPerPixel;
            // Bytes are stored blue, green, red, and qRgb takes red first.
            out[x] = qRgb(pixel[2], pixel[1], pixel[0]);
        }
    }
    return image;
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    resize(0, 0);
}

void PictureView::Show(Picture picture) {
    picture_ = std::move(picture);
    PictureChanged();
}

void PictureView::ShowOverCheckerboard(Picture blended, Picture unblended) {
    picture_ = std::move(blended);
    PictureChanged();
    // Set after PictureChanged, which clears unblended_; in the other order it would be lost.
    unblended_ = std::move(unblended);
}

void PictureView::Clear() {
    picture_.Clear();
    PictureChanged();
}

void PictureView::SetPictureWidth(int width) {
    picture_.SetWidth(width);
    PictureChanged();
}

void PictureView::SetPictureHeight(int height) {
    picture_.SetHeight(height);
    PictureChanged();
}

void PictureView::PictureChanged() {
    image_ = OpaqueImageOf(picture_);
    unblended_.Clear();
    SetZoom(ZoomStep());
    update();
}

void PictureView::SetZoom(ZoomStep zoom) {
    zoom_ = zoom;
    // The widget takes the picture's size scaled by the zoom, and the scroll area scrolls over it.
    resize(zoom_.ScreenLength(picture_.Width()), zoom_.ScreenLength(picture_.Height()));
    update();
}

void PictureView::paintEvent(QPaintEvent* event) {
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (zoom_.IsActual()) {
        painter.drawImage(0, 0, image_);
        return;
    }
    // Only the part in sight is made: at 16:1 the whole picture could take
    // 8192 x 8192 pixels.
    const QRect area = event->rect() & rect();
    // Over the checkerboard the record's own pixels are zoomed and blended again at screen scale.
    const bool overCheckerboard = !unblended_.Empty();
    const Picture part =
        ZoomedArea(overCheckerboard ? unblended_ : picture_, zoom_, overCheckerboard,
                   ScreenArea{area.left(), area.top(), area.width(), area.height()});
    // This QImage wraps part's bytes without copying them; part outlives the drawImage call.
    const QImage image(part.Bytes().data(), part.Width(), part.Height(),
                       static_cast<qsizetype>(part.Stride()), QImage::Format_RGB32);
    painter.drawImage(area.topLeft(), image);
}

} // namespace brindle::qt
