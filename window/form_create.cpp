/*
 * Adds the status bar's two panels, keeping their handles in the run state for later status texts,
 * and empties the text view with bold black as its default format.
 */
#include "window/form_create.h"

namespace brindle {

void FormCreate(RunState& state, WindowOps& window) {
    state.MainPanel = window.StatusAddPanel();
    window.StatusSetPanelWidth(state.MainPanel, 250);
    state.InfoPanel = window.StatusAddPanel();
    window.StatusSetPanelWidth(state.InfoPanel, 50);
    window.TextSet("");
    CharFormat format;
    format.colour = 0x000000;
    format.bold = true;
    window.TextSetDefaultFormat(format);
}

} // namespace brindle
