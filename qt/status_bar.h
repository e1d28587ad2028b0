#pragma once
// StatusBar1: panels only, laid out from the left at their widths; the last
// panel always reaches the right end, whatever its own width says. The
// panels' widths and texts are set at once and shown at Sync(), so a long
// open can report progress after every entry for the price of a copy.

#include "contents/status_panels.h"

#include <QLabel>
#include <QWidget>

#include <vector>

namespace brindle::qt {

class StatusBar : public QWidget {
public:
    static constexpr int kHeight = 19;

    explicit StatusBar(QWidget* parent = nullptr);

    StatusPanels& Panels() { return panels_; }
    const StatusPanels& Panels() const { return panels_; }
    // Brings the shown panels up to their widths and texts.
    void Sync();
    QLabel* Panel(int panel) const { return labels_[static_cast<size_t>(panel)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutPanels();

    StatusPanels panels_;
    std::vector<QLabel*> labels_;
    std::vector<int> laidOutWidths_;
};

} // namespace brindle::qt
