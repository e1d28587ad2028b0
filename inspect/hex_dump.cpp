#include "inspect/hex_dump.h"

#include <algorithm>

namespace brindle {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
// Pieces of this many bytes of dump when the text is streamed.
constexpr size_t kStreamBytes = size_t{64} << 10;

// Every byte takes exactly four characters: its digits, then two blanks or,
// for the eighth of a line, CR LF.
void WriteDump(std::span<const uint8_t> bytes, size_t firstIndex, char* out) {
    for (size_t i = 0; i < bytes.size(); ++i, out += 4) {
        out[0] = kDigits[bytes[i] >> 4];
        out[1] = kDigits[bytes[i] & 0x0F];
        if ((firstIndex + i + 1) % HexDump::kBytesPerLine == 0) {
            out[2] = '\r';
            out[3] = '\n';
        } else {
            out[2] = ' ';
            out[3] = ' ';
        }
    }
}

} // namespace

HexDump::HexDump(ByteBlock buffer, std::span<const uint8_t> bytes)
    : buffer_(std::move(buffer)), bytes_(bytes) {}

std::string HexDump::Line(int64_t line) const {
    if (line < 0 || line >= LineCount())
        return {};
    const size_t first = static_cast<size_t>(line) * kBytesPerLine;
    const std::span<const uint8_t> bytes =
        bytes_.subspan(first, std::min(kBytesPerLine, bytes_.size() - first));
    std::string text(bytes.size() * 4, ' ');
    WriteDump(bytes, first, text.data());
    // A whole line's break is not part of the line.
    if (bytes.size() == kBytesPerLine)
        text.resize(text.size() - 2);
    return text;
}

int64_t HexDump::LinesBytes(int64_t first, int64_t last) const {
    // Whole lines of eight bytes take 30 characters, the last line four a
    // byte.
    const auto wholeLines = static_cast<int64_t>(bytes_.size() / kBytesPerLine);
    first = std::max<int64_t>(first, 0);
    last = std::min(last, LineCount() - 1);
    if (first > last)
        return 0;
    constexpr int64_t kWholeLineBytes = 4 * kBytesPerLine - 2;
    int64_t bytes = (std::min(last, wholeLines - 1) - first + 1) * kWholeLineBytes;
    bytes = std::max<int64_t>(bytes, 0);
    if (last == wholeLines)
        bytes += 4 * static_cast<int64_t>(bytes_.size() % kBytesPerLine);
    return bytes;
}

void HexDump::Stream(const Sink& sink) const {
    std::string piece;
    for (size_t first = 0; first < bytes_.size(); first += kStreamBytes) {
        const std::span<const uint8_t> bytes =
            bytes_.subspan(first, std::min(kStreamBytes, bytes_.size() - first));
        piece.assign(bytes.size() * 4, ' ');
        WriteDump(bytes, first, piece.data());
        sink(piece);
    }
}

} // namespace brindle
