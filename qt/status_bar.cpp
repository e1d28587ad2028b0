/*
 * Mirrors StatusPanels into a row of sunken QLabels. Sync adds labels until there is one per panel
 * and copies only texts that changed. It lays out again only when a label was added or a width
 * differs from the one last laid out. The labels_ list only ever grows.
 */
#include "qt/status_bar.h"

#include "qt/qt_text.h"

#include <algorithm>

namespace brindle::qt {
namespace {

// Panels sit a little below the bar's top edge, like sunken fields.
constexpr int kPanelTop = 2;

} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void StatusBar::Sync() {
    bool widthsChanged = false;
    while (static_cast<int>(labels_.size()) < panels_.Count()) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->show();
        labels_.push_back(label);
        widthsChanged = true;
    }
    laidOutWidths_.resize(labels_.size(), 0);
    for (int panel = 0; panel < panels_.Count(); ++panel) {
        const auto i = static_cast<size_t>(panel);
        QString text = FromCp1252(panels_.Text(panel));
        if (labels_[i]->text() != text)
            labels_[i]->setText(text);
        if (laidOutWidths_[i] != panels_.Width(panel)) {
            laidOutWidths_[i] = panels_.Width(panel);
            widthsChanged = true;
        }
    }
    if (widthsChanged)
        LayOutPanels();
}

void StatusBar::resizeEvent(QResizeEvent*) {
    LayOutPanels();
}

void StatusBar::LayOutPanels() {
    int left = 0;
    for (size_t i = 0; i < labels_.size(); ++i) {
        bool last = i + 1 == labels_.size();
        // Every panel but the last takes its stored width; the last takes the rest. For example, a
        // bar 300 wide with widths 100 and 80 gives fields of 98 at 0, 78 at 100, and 120 from
        // 180.
        int width = last ? std::max(0, this->width() - left) : laidOutWidths_[i];
        // A panel's visible field leaves a pixel between it and the next.
        int field = last ? width : std::max(0, width - 2);
        labels_[i]->setGeometry(left, kPanelTop, field, std::max(0, height() - kPanelTop));
        left += width;
    }
}

} // namespace brindle::qt
