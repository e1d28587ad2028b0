#pragma once
// The state that lives for the whole run, outside the window. Handlers take
// it by reference together with the window's operations.

#include "base/byte_block.h"
#include "window/window_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace brindle {

// One tree node's entry: where its bytes lie in the file buffer.
struct EntrySlot {
    uint32_t dataPosition = 0; // first byte after the entry's "CTNR" tag
    int32_t size = 0;          // tag to next tag (data bytes + 4); 0 in an empty slot
    uint8_t isImage = 0;

    bool Empty() const { return size == 0; }
    int64_t DataLength() const { return size > 4 ? size - 4 : 0; }
};

// The entry index: slot k belongs to the tree node whose absolute index is
// k. It grows with the walk, in blocks that never move, so a container that
// declares more entries than it holds costs nothing for them and growing
// copies nothing; a slot past its end reads as empty.
class StrArr {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        blocks_.clear();
        size_ = 0;
    }
    // The slot, or an empty one past the end.
    const EntrySlot& operator[](size_t k) const {
        static const EntrySlot kEmpty{};
        return k < size_ ? blocks_[k / kBlockSlots][k % kBlockSlots] : kEmpty;
    }
    const EntrySlot& at(size_t k) const { return (*this)[k]; }
    // Ends the index after k slots; the slots past it read as empty.
    void resize(size_t k) {
        for (size_t i = k; i < size_; ++i)
            blocks_[i / kBlockSlots][i % kBlockSlots] = EntrySlot{};
        if (k > size_)
            Grow(k - 1);
        size_ = k;
    }
    // Slot k, the index grown to hold it.
    EntrySlot& Grow(size_t k) {
        while (blocks_.size() <= k / kBlockSlots)
            blocks_.push_back(std::make_unique<EntrySlot[]>(kBlockSlots));
        size_ = std::max(size_, k + 1);
        return blocks_[k / kBlockSlots][k % kBlockSlots];
    }

private:
    static constexpr size_t kBlockSlots = 4096;
    std::vector<std::unique_ptr<EntrySlot[]>> blocks_;
    size_t size_ = 0;
};

struct RunState {
    ByteBlock FileBuffer; // FileSize + 1 bytes, the last one 0
    // Files read so far: each open that reads one adds one, so a shell can
    // tell an open that read a file from one that was cancelled or failed.
    uint64_t OpenCount = 0;
    int32_t FileSize = 0;
    std::vector<int32_t> TypeCounts;
    std::vector<NodeRef> TypeNodes;
    StrArr EntryIndex;
    // Data position of the image entry shown last as a picture.
    std::optional<uint32_t> SelectedImage;
    PanelRef MainPanel = -1;
    PanelRef InfoPanel = -1;
    // The user's decimal separator for "%f" texts; the shells set it from the
    // locale at start-up.
    char DecimalSeparator = '.';

    std::span<const uint8_t> FileBytes() const { return FileBuffer.bytes(); }
};

} // namespace brindle
