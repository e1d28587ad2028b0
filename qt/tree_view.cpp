#include "qt/tree_view.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QProxyStyle>
#include <QStyleFactory>

namespace brindle::qt {
namespace {

QColor Halfway(const QColor& one, const QColor& other) {
    return QColor::fromRgbF((one.redF() + other.redF()) / 2, (one.greenF() + other.greenF()) / 2,
                            (one.blueF() + other.blueF()) / 2);
}

// The application's style, except that branches are drawn with dotted lines
// and boxed plus and minus buttons, which many styles leave out, and the
// current node's focus rectangle is dotted, as clear on a selected label as
// on a plain one.
class BranchLineStyle : public QProxyStyle {
public:
    BranchLineStyle() : classic_(QStyleFactory::create("Windows")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorBranch && classic_) {
            // The lines and boxes are drawn in the palette's dark shade,
            // which a dark theme makes as dark as the tree's background;
            // halfway between the text and the background shows on both.
            QStyleOption halfTone = *option;
            halfTone.palette.setColor(QPalette::Dark,
                                      Halfway(option->palette.color(QPalette::Text),
                                              option->palette.color(QPalette::Base)));
            classic_->drawPrimitive(element, &halfTone, painter, widget);
            return;
        }
        if (element == PE_FrameFocusRect && (option->state & State_Item) && classic_) {
            classic_->drawPrimitive(element, option, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Only a node's label shows that it is selected, not its branch area.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    std::unique_ptr<QStyle> classic_;
};

} // namespace

TreeView::TreeView(QWidget* parent) : QTreeView(parent), style_(new BranchLineStyle) {
    setStyle(style_.get());
    setAutoFillBackground(true);
    setHeaderHidden(true);
    setIndentation(kIndent);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setSortingEnabled(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setExpandsOnDoubleClick(true);
    setAllColumnsShowFocus(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The column fits the labels in sight: a type can hold tens of thousands
    // of entries whose labels run to a kilobyte each, and measuring them all
    // on every expand would stall the window.
    header()->setResizeContentsPrecision(0);
}

TreeView::~TreeView() {
    // The view must let go of the style before the style goes.
    setStyle(nullptr);
}

void TreeView::focusInEvent(QFocusEvent* event) {
    // Qt would make the first node current without selecting it. The
    // window's selected node is the current one, so the node's entry would
    // be shown while the tree showed no selection, and the first Down would
    // pass over it. Selecting it keeps the two together: Down and Up go on
    // from a node that looks selected. A click selects what it hits instead.
    if (event->reason() != Qt::MouseFocusReason && !currentIndex().isValid() && model()) {
        const QModelIndex first = model()->index(0, 0, rootIndex());
        if (first.isValid())
            selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    }
    QTreeView::focusInEvent(event);
}

} // namespace brindle::qt
