#include "export/save_data.h"

#include "export/file_names.h"
#include "export/write_file.h"
#include "xom/entry_slot.h"

#include <optional>
#include <string>

namespace brindle {

void Button2Click(RunState& state, WindowOps& window) {
    std::optional<NodeRef> node = window.TreeSelected();
    if (!node || window.NodeLevel(*node) != 1)
        return;
    // An entry node the index holds no slot for has no bytes to offer, so
    // the user is not asked for a name that would get nothing.
    const EntrySlot* slot = SlotOfNode(state, window.NodeAbsoluteIndex(*node));
    if (!slot)
        return;

    window.DialogSetFileName(FileDialog::SaveData,
                             EntryFileName(window.NodeText(*node), window.NodeSiblingIndex(*node)));
    if (!window.DialogExecute(FileDialog::SaveData))
        return;
    std::string path = window.DialogFileName(FileDialog::SaveData);
    if (path.empty())
        return;
    // The file buffer already holds the bytes in one block; they go out in
    // one write from there.
    WriteWholeFile(path, EntryDataBytes(state, *slot));
}

} // namespace brindle
