#pragma once
// Image1: holds the picture it shows, at the picture's own size until the
// user zooms it. Only the three colour bytes of each pixel count; the fourth
// byte of 32-bit pictures is kept for saving but never shown. A picture
// blended over the checkerboard keeps the record's own pixels beside it, so
// a zoomed view blends those again at the screen's scale.

#include "base/picture.h"
#include "inspect/zoomed_picture.h"

#include <QImage>
#include <QWidget>

namespace brindle::qt {

class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent = nullptr);

    const Picture& Current() const { return picture_; }
    // Each of these starts again at 1:1.
    void Show(Picture picture);
    void ShowOverCheckerboard(Picture blended, Picture unblended);
    void Clear();
    void SetPictureWidth(int width);
    void SetPictureHeight(int height);
    // The picture at 1:1, as the form shows it.
    const QImage& Shown() const { return image_; }

    ZoomStep Zoom() const { return zoom_; }
    // Takes the zoomed picture's size.
    void SetZoom(ZoomStep zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PictureChanged();

    Picture picture_;
    // The record's own pixels while picture_ is blended over the
    // checkerboard; empty otherwise.
    Picture unblended_;
    QImage image_;
    ZoomStep zoom_;
};

// The picture as an opaque image, rows from the top.
QImage OpaqueImageOf(const Picture& picture);

} // namespace brindle::qt
