#pragma once
// Image1: holds the picture it shows, always at the picture's own size.
// Only the three colour bytes of each pixel count; the fourth byte of 32-bit
// pictures is kept for saving but never shown.

#include "base/picture.h"

#include <QImage>
#include <QWidget>

namespace brindle::qt {

class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent = nullptr);

    const Picture& Current() const { return picture_; }
    void Show(Picture picture);
    void Clear();
    void SetPictureWidth(int width);
    void SetPictureHeight(int height);
    const QImage& Shown() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PictureChanged();

    Picture picture_;
    QImage image_;
};

// The picture as an opaque image, rows from the top.
QImage OpaqueImageOf(const Picture& picture);

} // namespace brindle::qt
