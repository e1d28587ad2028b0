// Files dropped on the window: the first local file of a drop is handed to
// the drop handler, which opens it; anything else is refused.

#include "qt/dropped_file.h"
#include "qt/form_xom.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace brindle::qt {

std::optional<QString> TFormXom::OpenableDrop(const QDropEvent& event) const {
    // Only ever a copy: a source told that its file was moved deletes it.
    if (!dropHandler_ || !event.mimeData() || !(event.possibleActions() & Qt::CopyAction))
        return std::nullopt;
    return DroppedFile(*event.mimeData());
}

void TFormXom::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TFormXom::dragMoveEvent(QDragMoveEvent* event) {
    if (!OpenableDrop(*event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TFormXom::dropEvent(QDropEvent* event) {
    std::optional<QString> path = OpenableDrop(*event);
    if (!path || !dropHandler_(*path)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace brindle::qt
