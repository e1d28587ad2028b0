#pragma once
// The text view's hex dump of an entry: two upper-case hex digits a byte,
// eight bytes a line, two blanks after every byte but the eighth of a line,
// which ends it with CR LF. No offsets, no character column.

#include "base/byte_block.h"
#include "base/text_source.h"
#include "xom/byte_reader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace brindle {

// A place in the dump's text: a line, and a byte of that line's text (a
// caret stands just before it).
struct DumpPlace {
    int64_t line = 0;
    size_t column = 0;
    friend bool operator==(const DumpPlace&, const DumpPlace&) = default;
};

// Made a line at a time from the bytes where they lie: an entry of hundreds
// of megabytes shows at once and costs nothing more.
class HexDump final : public TextSource {
public:
    // The dump of bytes, which lie in buffer; the text keeps buffer alive.
    HexDump(ByteBlock buffer, std::span<const uint8_t> bytes);

    int64_t LineCount() const override {
        return static_cast<int64_t>(bytes_.size() / kBytesPerLine) + 1;
    }
    std::string Line(int64_t line) const override;
    int64_t LongestLine() const override { return 0; }
    int64_t LinesBytes(int64_t first, int64_t last) const override;
    void Stream(const Sink& sink) const override;

    // The bytes dumped, and where the first of them lies in the buffer.
    std::span<const uint8_t> Bytes() const { return bytes_; }
    int64_t Position() const;

    // The byte under a caret at place: the one whose two digits, or the two
    // characters after them, hold the column. A caret past a line's last
    // byte is on that byte, and one below the last byte (the empty line
    // after the last whole line) on the last byte. None when nothing is
    // dumped.
    std::optional<uint64_t> ByteUnder(DumpPlace place) const;
    // The first byte whose digits begin at or after place, as the first
    // byte of a selection that starts there, or the last byte when none
    // does. None when nothing is dumped.
    std::optional<uint64_t> FirstByteFrom(DumpPlace place) const;
    // Where a byte's first digit stands.
    static DumpPlace PlaceOf(uint64_t byte);

    static constexpr size_t kBytesPerLine = 8;
    // Two digits and the two characters that follow them.
    static constexpr size_t kColumnsPerByte = 4;

private:
    // The place's line, held to the dump's lines and the one past them.
    uint64_t LineOf(DumpPlace place) const;

    ByteBlock buffer_;
    std::span<const uint8_t> bytes_;
};

} // namespace brindle
