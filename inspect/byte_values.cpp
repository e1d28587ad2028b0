/*
 * Reads the bytes at one offset of an entry in every form the inspector lists, and turns any of
 * those values into one line of text. ReadByteValues builds the fixed list of named values, and
 * each reader first checks that enough bytes remain, giving monostate when they do not. Near the
 * end of an entry the wide forms therefore show "-" while the narrower ones still read. The index
 * is read as the open reads one, and its string comes from a StringLookup such as ListedStrings,
 * which holds the grid by reference, so the grid must outlive it. ValueText formats every
 * alternative through one visitor.
 */
#include "inspect/byte_values.h"

#include "base/text_encoding.h"
#include "xom/byte_reader.h"
#include "xom/layout.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace brindle {
namespace {

// The little-endian number of the size bytes from offset, or nothing when
// fewer are left.
template <typename Number>
std::optional<Number> ReadNumber(std::span<const uint8_t> data, size_t offset) {
    constexpr size_t kSize = sizeof(Number);
    // Compares offset with the size before subtracting, so size - offset can never wrap below
    // zero.
    if (offset > data.size() || data.size() - offset < kSize)
        return std::nullopt;
    uint64_t bits = 0;
    // Builds the number from its last byte down, independent of the host's byte order: bytes 34 12
    // read as int16 give 0x12 at i = 1, then 0x1234 at i = 0.
    for (size_t i = kSize; i-- > 0;)
        bits = (bits << 8) | data[offset + i];
    // Cutting the bits to the unsigned type of the same width and casting them gives the
    // two's-complement sign: 0xFFFF as int16 is -1.
    return std::bit_cast<Number>(static_cast<std::make_unsigned_t<Number>>(bits));
}

template <typename Stored, typename Number>
ByteValue ValueOf(std::span<const uint8_t> data, size_t offset) {
    std::optional<Number> number = ReadNumber<Number>(data, offset);
    if (!number)
        return std::monostate{};
    // Widening to int64_t or uint64_t keeps the sign, so an int8 byte FF stays -1.
    return static_cast<Stored>(*number);
}

template <typename Float, typename Bits>
ByteValue FloatOf(std::span<const uint8_t> data, size_t offset) {
    std::optional<Bits> bits = ReadNumber<Bits>(data, offset);
    if (!bits)
        return std::monostate{};
    // The raw bits are read as an unsigned integer and only then reinterpreted, because ReadNumber
    // needs an integer type for its make_unsigned_t step.
    return std::bit_cast<Float>(*bits);
}

// Read as the open reads a first index; a wide one needs its second byte.
std::optional<Index> IndexAt(std::span<const uint8_t> data, size_t offset) {
    // Refuses an offset at or past the end, and a wide first byte with no second byte left, before
    // ReadIndex is asked to read it.
    if (offset >= data.size() || (IsWideIndex(data[offset]) && data.size() - offset < 2))
        return std::nullopt;
    return ReadIndex(ByteReader(data), static_cast<int64_t>(offset));
}

ByteValue TextAt(std::span<const uint8_t> data, size_t offset) {
    // Has no monostate branch: whatever CString returns, up to kInspectedTextLength bytes and
    // possibly empty, is shown as text.
    return ContainerText{
        std::string(ByteReader(data).CString(static_cast<int64_t>(offset), kInspectedTextLength))};
}

ByteValue RgbaAt(std::span<const uint8_t> data, size_t offset) {
    if (offset > data.size() || data.size() - offset < 4)
        return std::monostate{};
    std::string hex;
    // Bytes are written in stored order, first byte first: 12 34 56 78 gives "12345678".
    for (uint8_t byte : data.subspan(offset, 4))
        AppendUpperHex(hex, byte, 2);
    return Rgba{std::move(hex)};
}

template <typename Float> std::string ShortestText(Float value) {
    // NaN and the infinities get fixed spellings before to_chars runs, so a negative NaN also
    // reads "nan".
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char text[64];
    // to_chars with no format or precision writes the shortest text that reads back to the same
    // value.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

struct TextOfValue {
    std::string operator()(std::monostate) const { return "-"; }
    std::string operator()(int64_t value) const { return std::to_string(value); }
    std::string operator()(uint64_t value) const { return std::to_string(value); }
    std::string operator()(float value) const { return FloatText(value); }
    std::string operator()(double value) const { return FloatText(value); }
    std::string operator()(const IndexValue& index) const {
        // An index of 5 that is not wide, with key k, reads "5 narrow k".
        return std::to_string(index.value) + (index.wide ? " wide " : " narrow ") + index.key;
    }
    std::string operator()(const ContainerText& text) const {
        // The stored text is converted from Windows-1252 to UTF-8 before its control characters
        // are escaped.
        return EscapeControls(Cp1252ToUtf8(text.cp1252));
    }
    std::string operator()(const Rgba& rgba) const { return rgba.hex; }
};

} // namespace

StringLookup ListedStrings(const GridTable& grid) {
    return [&grid](uint32_t index) -> std::optional<std::string> {
        // Only rows 1 to the listed count exist, so index 0 and any index above the count find no
        // string.
        if (index < 1 || index > static_cast<uint32_t>(grid.ListedCount()))
            return std::nullopt;
        return grid.Value(static_cast<int32_t>(index));
    };
}

std::vector<NamedValue> ReadByteValues(std::span<const uint8_t> data, size_t offset,
                                       int64_t dataPosition, const StringLookup& strings) {
    const std::optional<Index> index = IndexAt(data, offset);
    ByteValue indexValue = std::monostate{};
    ByteValue stringValue = std::monostate{};
    if (index) {
        indexValue = IndexValue{index->value, index->wide, IndexKeyText(index->value)};
        // An empty StringLookup is never called; the string stays missing, as it does when the
        // index cannot be read.
        if (std::optional<std::string> text = strings ? strings(index->value) : std::nullopt)
            stringValue = ContainerText{std::move(*text)};
    }
    // Position is dataPosition plus offset: an entry at 1000 inspected at offset 3 gives 1003.
    return {
        {"offset", uint64_t{offset}},
        {"position", dataPosition + static_cast<int64_t>(offset)},
        {"int8", ValueOf<int64_t, int8_t>(data, offset)},
        {"uint8", ValueOf<uint64_t, uint8_t>(data, offset)},
        {"int16", ValueOf<int64_t, int16_t>(data, offset)},
        {"uint16", ValueOf<uint64_t, uint16_t>(data, offset)},
        {"int32", ValueOf<int64_t, int32_t>(data, offset)},
        {"uint32", ValueOf<uint64_t, uint32_t>(data, offset)},
        {"int64", ValueOf<int64_t, int64_t>(data, offset)},
        {"uint64", ValueOf<uint64_t, uint64_t>(data, offset)},
        {"float32", FloatOf<float, uint32_t>(data, offset)},
        {"float64", FloatOf<double, uint64_t>(data, offset)},
        {"index", std::move(indexValue)},
        {"string", std::move(stringValue)},
        {"text", TextAt(data, offset)},
        {"rgba", RgbaAt(data, offset)},
    };
}

std::string FloatText(float value) {
    return ShortestText(value);
}

std::string FloatText(double value) {
    return ShortestText(value);
}

std::string ValueText(const ByteValue& value) {
    return std::visit(TextOfValue{}, value);
}

} // namespace brindle
