// The fixed border: the window keeps its form size against the user's drags
// and the window manager, except while maximised, when it takes the room it
// is given and the controls follow their anchors.

#include "qt/form_xom.h"

#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

namespace brindle::qt {

bool TFormXom::IsMaximised() const {
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

bool TFormXom::HoldsFormSize() const {
    return isWindow() && !IsMaximised() && !(windowState() & Qt::WindowMinimized);
}

void TFormXom::HoldBorder() {
    // Equal minimum and maximum sizes would be the plain way to fix the
    // border, but window managers then take the maximise button away too.
    // Instead the only size within reach of a drag is the form size: the
    // next one is a whole increment beyond any screen. While maximised
    // there are no hints, or the window manager would keep to them.
    const bool free = IsMaximised();
    setMinimumSize(free ? QSize(0, 0) : kClientSize);
    setBaseSize(free ? QSize(0, 0) : kClientSize);
    setSizeIncrement(free ? QSize(0, 0) : kHeldSizeIncrement);
    // Qt gives a new native window the minimum and maximum sizes but not
    // the base size or the increment.
    if (QWindow* window = windowHandle()) {
        window->setBaseSize(baseSize());
        window->setSizeIncrement(sizeIncrement());
    }
}

bool TFormXom::event(QEvent* event) {
    bool handled = QWidget::event(event);
    if (event->type() == QEvent::WinIdChange)
        HoldBorder();
    return handled;
}

void TFormXom::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        HoldBorder();
}

void TFormXom::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    // A window manager that ignores the size hints may still impose another
    // size: it is taken back once the dragging stops. One that refuses the
    // form size is not fought.
    if (event->spontaneous() && HoldsFormSize() && size() != kClientSize && size() != refusedSize_)
        snapBack_->start();
}

void TFormXom::SnapBack() {
    if (!HoldsFormSize() || size() == kClientSize)
        return;
    refusedSize_ = size();
    resize(kClientSize);
}

} // namespace brindle::qt
