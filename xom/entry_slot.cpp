/*
 * Maps a tree node's absolute index to its slot in the entry index, and reads an entry's data
 * bytes through a reader over the opened file.
 */
#include "xom/entry_slot.h"

#include "xom/opened_file.h"

namespace brindle {

const EntrySlot* SlotOfNode(const RunState& state, int64_t absoluteIndex) {
    if (absoluteIndex < 0 || static_cast<uint64_t>(absoluteIndex) >= state.EntryIndex.size())
        return nullptr;
    const EntrySlot& slot = state.EntryIndex[static_cast<size_t>(absoluteIndex)];
    // An in-range slot that is Empty also counts as none.
    return slot.Empty() ? nullptr : &slot;
}

std::span<const uint8_t> EntryDataBytes(const RunState& state, const EntrySlot& slot) {
    return OpenedFile(state).Bytes(slot.dataPosition, slot.DataLength());
}

} // namespace brindle
