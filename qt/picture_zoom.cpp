#include "qt/picture_zoom.h"

#include "inspect/render_image.h"
#include "qt/form_xom.h"
#include "qt/picture_view.h"
#include "qt/text_view.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <initializer_list>

namespace brindle::qt {
namespace {

void AddShortcuts(TFormXom& form, std::initializer_list<QKeySequence> keys,
                  std::function<void()> action) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, &form);
        QObject::connect(shortcut, &QShortcut::activated, &form, action);
    }
}

// The middle of the part of the picture in sight, as a share of its width
// and height: its own middle until the user scrolls.
QPointF MiddleInSight(const QWidget& image, const QWidget& viewport) {
    const QRect inSight =
        QRect(image.mapFrom(&viewport, QPoint(0, 0)), viewport.size()) & image.rect();
    if (inSight.isEmpty())
        return QPointF(0.5, 0.5);
    const QPointF middle = QRectF(inSight).center();
    return QPointF(middle.x() / image.width(), middle.y() / image.height());
}

} // namespace

PictureZoom::PictureZoom(TFormXom& form) : QObject(&form), form_(form) {
    form_.Widgets().scrollBox1->viewport()->installEventFilter(this);
    // Ctrl+= is Ctrl+Plus without the shift key on keyboards that put "+"
    // above "=".
    AddShortcuts(form_, {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                 [this] { In(); });
    AddShortcuts(form_, {QKeySequence::ZoomOut}, [this] { Out(); });
    AddShortcuts(form_, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { Actual(); });
}

bool PictureZoom::PictureShown() const {
    return form_.Widgets().richEdit1->isHidden();
}

void PictureZoom::In() {
    if (PictureShown())
        Set(form_.Widgets().image1->Zoom().Closer());
}

void PictureZoom::Out() {
    if (PictureShown())
        Set(form_.Widgets().image1->Zoom().Farther());
}

void PictureZoom::Actual() {
    if (PictureShown())
        Set(ZoomStep());
}

void PictureZoom::Set(ZoomStep zoom) {
    const TFormXom::Controls& c = form_.Widgets();
    PictureView& image = *c.image1;
    if (zoom == image.Zoom())
        return;
    QScrollArea& box = *c.scrollBox1;
    QWidget& viewport = *box.viewport();
    const QPointF share = MiddleInSight(image, viewport);

    image.SetZoom(zoom);
    const Point place =
        CentredPosition(Size{box.width(), box.height()}, image.width(), image.height());
    image.move(place.left, place.top);
    form_.FitPictureArea();
    // The box shows or hides its scroll bars in a queued call: lay it out
    // now, so the sight below has the size it keeps.
    QCoreApplication::sendPostedEvents(&box, QEvent::MetaCall);

    // What was in the middle of the sight stays there.
    const QPoint onContent(place.left + qRound(share.x() * image.width()),
                           place.top + qRound(share.y() * image.height()));
    box.horizontalScrollBar()->setValue(onContent.x() - viewport.width() / 2);
    box.verticalScrollBar()->setValue(onContent.y() - viewport.height() / 2);
}

void PictureZoom::Keep(const std::function<void()>& showAgain) {
    const ZoomStep zoom = form_.Widgets().image1->Zoom();
    QScrollBar& horizontal = *form_.Widgets().scrollBox1->horizontalScrollBar();
    QScrollBar& vertical = *form_.Widgets().scrollBox1->verticalScrollBar();
    const QPoint scrolled(horizontal.value(), vertical.value());
    showAgain();
    Set(zoom);
    horizontal.setValue(scrolled.x());
    vertical.setValue(scrolled.y());
}

bool PictureZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier)) {
        wheelTurn_ = 0;
        return false;
    }
    wheelTurn_ += wheel->angleDelta().y();
    for (; wheelTurn_ >= kNotch; wheelTurn_ -= kNotch)
        In();
    for (; wheelTurn_ <= -kNotch; wheelTurn_ += kNotch)
        Out();
    return true;
}

} // namespace brindle::qt
