#include "inspect/select_entry.h"

#include "inspect/hex_dump.h"
#include "inspect/render_image.h"
#include "xom/entry_slot.h"

#include <algorithm>
#include <string>

namespace brindle {
namespace {

bool ShowPicture(RunState& state, WindowOps& window, const EntrySlot& slot) {
    if (slot.isImage != 1 || !window.PreviewChecked())
        return false;
    if (!RenderImage(state, window, slot.dataPosition, true))
        return false;
    window.TextSetVisible(false);
    window.SaveImageSetEnabled(true);
    state.SelectedImage = slot.dataPosition;
    return true;
}

void ShowHexDump(const RunState& state, WindowOps& window, const EntrySlot& slot) {
    window.TextSetVisible(true);
    window.SaveImageSetEnabled(false);
    window.TextShow(std::make_shared<HexDump>(state.FileBuffer, EntryDataBytes(state, slot)));
}

} // namespace

void TreeView1Change(RunState& state, WindowOps& window) {
    // Toolkits may report a change while an open empties the tree.
    std::optional<NodeRef> selected = window.TreeSelected();
    if (!selected)
        return;
    const NodeRef node = *selected;
    const int64_t position = window.NodeAbsoluteIndex(node);

    if (window.NodeLevel(node) == 1) {
        // A node the index holds no slot for is still shown, as an entry
        // without data.
        const EntrySlot* found = SlotOfNode(state, position);
        const EntrySlot slot = found ? *found : EntrySlot{};
        if (ShowPicture(state, window, slot))
            return; // the picture's own status texts stay
        ShowHexDump(state, window, slot);
    }

    window.StatusSetText(state.MainPanel, window.NodeText(node) + " " + std::to_string(position) +
                                              "(" + std::to_string(window.NodeSiblingIndex(node)) +
                                              ")");
}

} // namespace brindle
