/*
 * Keeps the status bar's panels in a vector indexed by the PanelRef that Add returns, so a ref is
 * simply the panel's position; panels are only ever added, so a ref stays valid.
 */
#include "contents/status_panels.h"

#include <stdexcept>

namespace brindle {

PanelRef StatusPanels::Add() {
    // A new panel starts at width 50 with empty text.
    panels_.push_back(Panel{});
    return static_cast<PanelRef>(panels_.size() - 1);
}

StatusPanels::Panel& StatusPanels::At(PanelRef panel) {
    // Both At overloads check the range, so every accessor throws for a ref outside what Add has
    // returned.
    if (panel < 0 || panel >= Count())
        throw std::out_of_range("no such status panel");
    return panels_[static_cast<size_t>(panel)];
}

const StatusPanels::Panel& StatusPanels::At(PanelRef panel) const {
    if (panel < 0 || panel >= Count())
        throw std::out_of_range("no such status panel");
    return panels_[static_cast<size_t>(panel)];
}

void StatusPanels::SetWidth(PanelRef panel, int width) {
    At(panel).width = width;
}

int StatusPanels::Width(PanelRef panel) const {
    return At(panel).width;
}

void StatusPanels::SetText(PanelRef panel, std::string_view text) {
    At(panel).text = text;
}

const std::string& StatusPanels::Text(PanelRef panel) const {
    return At(panel).text;
}

} // namespace brindle
