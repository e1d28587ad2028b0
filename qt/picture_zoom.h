#pragma once
// Zoom in the picture area: Ctrl+wheel over it, and Ctrl+Plus, Ctrl+Minus
// and Ctrl+0 while it shows, step the picture through the whole steps from
// 1:8 to 16:1 and back to 1:1. The zoomed picture is placed by the rule that
// places it at 1:1, and it grows or shrinks around the middle of what is in
// sight, which is the picture's own middle until the user scrolls; the
// scroll box's scroll bars come when it outgrows the area. A new picture
// starts at 1:1 (the view sees to that).

#include "inspect/zoomed_picture.h"

#include <QObject>

#include <functional>

namespace brindle::qt {

class TFormXom;

class PictureZoom : public QObject {
public:
    // One wheel notch, in the units of a wheel event's angle.
    static constexpr int kNotch = 120;

    explicit PictureZoom(TFormXom& form);

    void Set(ZoomStep zoom);
    void In();
    void Out();
    void Actual();
    // Runs showAgain, which shows the same picture anew (the TGA save shows
    // it unblended), and gives the picture back the zoom and the scrolling
    // it had.
    void Keep(const std::function<void()>& showAgain);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the picture area shows (the text view no longer covers it).
    bool PictureShown() const;

    TFormXom& form_;
    // Wheel turns smaller than a notch (touchpads) add up to one.
    int wheelTurn_ = 0;
};

} // namespace brindle::qt
