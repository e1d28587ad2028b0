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

uint64_t HexDump::LineOf(DumpPlace place) const {
    // Any line past the last is past every byte.
    return std::min(static_cast<uint64_t>(std::max<int64_t>(place.line, 0)),
                    static_cast<uint64_t>(bytes_.size() / kBytesPerLine) + 1);
}

int64_t HexDump::Position() const {
    return bytes_.empty() ? 0 : bytes_.data() - buffer_.data();
}

std::optional<uint64_t> HexDump::ByteUnder(DumpPlace place) const {
    if (bytes_.empty())
        return std::nullopt;
    const uint64_t inLine = std::min<uint64_t>(place.column / kColumnsPerByte, kBytesPerLine - 1);
    const uint64_t line = LineOf(place);
    return std::min<uint64_t>(line * kBytesPerLine + inLine, bytes_.size() - 1);
}

std::optional<uint64_t> HexDump::FirstByteFrom(DumpPlace place) const {
    if (bytes_.empty())
        return std::nullopt;
    // A place on a byte's second digit still takes that byte; from the
    // characters after it on, the next byte is the first.
    const uint64_t inLine = (place.column + kColumnsPerByte / 2) / kColumnsPerByte;
    const uint64_t line = LineOf(place);
    return std::min<uint64_t>(line * kBytesPerLine + inLine, bytes_.size() - 1);
}

DumpPlace HexDump::PlaceOf(uint64_t byte) {
    return DumpPlace{static_cast<int64_t>(byte / kBytesPerLine),
                     static_cast<size_t>(byte % kBytesPerLine) * kColumnsPerByte};
}

} // namespace brindle
