/*
 * Builds the form's controls and inspection extras, fixes its border through size hints and a
 * snap-back timer, and forwards tree selections to the selection handler. Tree rows and status
 * texts reach the screen only in Flush(), which publishes the tree model and syncs the status bar;
 * ScheduleFlush() folds any number of requests into one Flush() on the next event-loop turn. Node
 * selection publishes pending rows first, so it can find nodes added since the last flush.
 */
#include "qt/form_xom.h"

#include "qt/grid_model.h"
#include "qt/picture_view.h"
#include "qt/status_bar.h"
#include "qt/tree_model.h"
#include "qt/tree_view.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace brindle::qt {

TFormXom::TFormXom(QWidget* parent) : QWidget(parent), snapBack_(new QTimer(this)) {
    BuildControls();
    AddInspection();
    setAcceptDrops(true);
    setWindowTitle(QString::fromLatin1(kStartCaption));
    // Single-shot, so each spontaneous resize restarts the countdown and SnapBack runs once, after
    // the last move.
    snapBack_->setSingleShot(true);
    snapBack_->setInterval(kSnapBackMilliseconds);
    connect(snapBack_, &QTimer::timeout, this, [this] { SnapBack(); });
    HoldBorder();
    connect(controls_.treeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A selection that went away (the tree was cleared) is no
                // change to show.
                if (current.isValid() && selectionHandler_)
                    selectionHandler_();
            });
}

void TFormXom::ScheduleFlush() {
    // A flush already queued covers this request too.
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    QTimer::singleShot(0, this, [this] { Flush(); });
}

void TFormXom::Flush() {
    // Cleared first, so a ScheduleFlush() during this flush queues another.
    flushScheduled_ = false;
    treeModel_->Publish();
    controls_.statusBar1->Sync();
}

void TFormXom::FitPictureArea() {
    const Controls& c = controls_;
    // Sized to the picture's bottom-right corner; the max(0) keeps negative sizes out.
    c.scrollBoxContent->resize(std::max(0, c.image1->x() + c.image1->width()),
                               std::max(0, c.image1->y() + c.image1->height()));
}

std::optional<NodeRef> TFormXom::SelectedNode() const {
    return treeModel_->NodeOf(controls_.treeView1->selectionModel()->currentIndex());
}

void TFormXom::SelectNode(std::optional<NodeRef> node) {
    // Rows added since the last flush have no index until published, so IndexOf would miss them.
    treeModel_->Publish();
    QItemSelectionModel* selection = controls_.treeView1->selectionModel();
    QModelIndex index = node ? treeModel_->IndexOf(*node) : QModelIndex();
    if (index.isValid())
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selection->clear();
}

void TFormXom::RevealNode(NodeRef node) {
    SelectNode(node);
    TreeView& tree = *controls_.treeView1;
    // The node's top row {top, -1} is expanded so that scrollTo can reach the child.
    if (!node.IsTop())
        tree.expand(treeModel_->IndexOf(NodeRef{node.top, -1}));
    tree.scrollTo(treeModel_->IndexOf(node));
}

void TFormXom::ShowCentred() {
    // Without a screen of its own the widget uses the primary one; with neither it shows where it
    // already is.
    const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    if (desktop)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        desktop->availableGeometry()));
    show();
}

} // namespace brindle::qt
