#pragma once
// The text view's hex dump of an entry: two upper-case hex digits a byte,
// eight bytes a line, two blanks after every byte but the eighth of a line,
// which ends it with CR LF. No offsets, no character column.

#include "base/byte_block.h"
#include "base/text_source.h"
#include "xom/byte_reader.h"

#include <cstdint>
#include <span>
#include <string>

namespace brindle {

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

    static constexpr size_t kBytesPerLine = 8;

private:
    ByteBlock buffer_;
    std::span<const uint8_t> bytes_;
};

} // namespace brindle
