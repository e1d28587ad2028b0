// What FormXom offers beside the form for looking closer: the byte
// inspector and the picture area's zoom. None of it changes the form's
// controls, their layout or their tab order.

#include "qt/byte_inspector.h"
#include "qt/form_xom.h"
#include "qt/picture_zoom.h"
#include "qt/text_view.h"

#include <QMenu>
#include <QShortcut>

namespace brindle::qt {

void TFormXom::AddInspection() {
    zoom_ = new PictureZoom(*this);
    auto* inspect = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(inspect, &QShortcut::activated, this, [this] { Inspector().Open(); });

    TextView* text = controls_.richEdit1;
    text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text, &QWidget::customContextMenuRequested, this, [this, text](const QPoint& at) {
        if (std::unique_ptr<QMenu> menu = TextMenu())
            menu->exec(text->viewport()->mapToGlobal(at));
    });
}

ByteInspector& TFormXom::Inspector() {
    if (!inspector_)
        inspector_ = new ByteInspector(*this);
    return *inspector_;
}

std::unique_ptr<QMenu> TFormXom::TextMenu() {
    // Only a hex dump has bytes to inspect; other texts have no menu.
    if (!ShownHexDump(*controls_.richEdit1))
        return nullptr;
    auto menu = std::make_unique<QMenu>(controls_.richEdit1);
    menu->addAction(QString::fromLatin1(ByteInspector::kTitle), this,
                    [this] { Inspector().Open(); });
    return menu;
}

} // namespace brindle::qt
