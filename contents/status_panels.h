#pragma once
// The panels of a status bar as plain data: each one's width and its text
// (Windows-1252, as the commands set it).

#include "window/window_ops.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class StatusPanels {
public:
    PanelRef Add();
    int Count() const { return static_cast<int>(panels_.size()); }
    // Each throws std::out_of_range for a panel that was never added.
    void SetWidth(PanelRef panel, int width);
    int Width(PanelRef panel) const;
    void SetText(PanelRef panel, std::string_view text);
    const std::string& Text(PanelRef panel) const;

private:
    struct Panel {
        int width = 50;
        std::string text;
    };
    Panel& At(PanelRef panel);
    const Panel& At(PanelRef panel) const;

    std::vector<Panel> panels_;
};

} // namespace brindle
