/*
 * Sets up a read-only QTableView as a key/value grid with fixed 18-pixel rows and no row header.
 * The value column is fixed in size and recomputed by FitValueColumn whenever the view resizes, a
 * model is set or the user drags the key column's edge. The two columns thus fill the viewport,
 * less a 2-pixel slack.
 */
#include "qt/grid_view.h"

#include <QHeaderView>

#include <algorithm>

namespace brindle::qt {

GridView::GridView(QWidget* parent) : QTableView(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One pixel more than a row, so the header keeps room for its own bottom line.
    header->setFixedHeight(kRowHeight + 1);
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int) {
        // Only the key column counts: FitValueColumn's own resize of section 1 also fires
        // sectionResized, and ignoring it avoids recursion.
        if (section == 0)
            FitValueColumn();
    });
}

void GridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    QHeaderView* header = horizontalHeader();
    // Section modes can only be set once the model has provided the columns.
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(0, kKeyColumnWidth);
    FitValueColumn();
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitValueColumn();
}

void GridView::FitValueColumn() {
    if (!model() || model()->columnCount() < 2)
        return;
    int keyWidth = horizontalHeader()->sectionSize(0);
    // With a 250-pixel viewport and a 30-pixel key column the value column gets 250 - 30 - 2 = 218
    // pixels; a narrower viewport clamps it to 0.
    int valueWidth = std::max(0, viewport()->width() - keyWidth - kValueColumnSlack);
    // Skips the resize when nothing changes, avoiding a needless signal and repaint.
    if (horizontalHeader()->sectionSize(1) != valueWidth)
        horizontalHeader()->resizeSection(1, valueWidth);
}

} // namespace brindle::qt
