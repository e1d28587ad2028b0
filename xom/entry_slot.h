#pragma once
// From a tree node to its entry: the one way the handlers, extraction and
// the session find a node's slot in the entry index and its bytes.

#include "window/run_state.h"

#include <cstdint>
#include <span>

namespace brindle {

// The slot of the tree node at this absolute index, or nullptr when the
// entry index holds none for it: a type node, or an entry node past the
// index (one the walk listed but could not place).
const EntrySlot* SlotOfNode(const RunState& state, int64_t absoluteIndex);

// An entry's data bytes, the size - 4 bytes after its tag, as far as they lie
// inside the opened file (never the zero byte after it).
std::span<const uint8_t> EntryDataBytes(const RunState& state, const EntrySlot& slot);

} // namespace brindle
