#pragma once
// What an entry's bytes read as from one byte on, in each of the number
// forms a container uses: little-endian integers and IEEE 754 floats, the
// 1- or 2-byte string index, Windows-1252 text and a colour. The window's
// byte inspector and brindle-cli inspect both show these, in this order and
// under these names.

#include "window/window_contents.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brindle {

struct IndexValue {
    uint32_t value = 0;
    bool wide = false;
    std::string key; // as the string table shows keys
    friend bool operator==(const IndexValue&, const IndexValue&) = default;
};

// A Windows-1252 text from the container.
struct ContainerText {
    std::string cp1252;
    friend bool operator==(const ContainerText&, const ContainerText&) = default;
};

// The four bytes as they lie, as eight upper-case hex digits.
struct Rgba {
    std::string hex;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// monostate: the value needs more bytes than the entry has left, or names
// a string the table does not list.
using ByteValue =
    std::variant<std::monostate, int64_t, uint64_t, float, double, IndexValue, ContainerText, Rgba>;

struct NamedValue {
    std::string_view name;
    ByteValue value;
};

// The value of string table row `index` (the grid's rows 1 to its count),
// or nullopt when the table lists no such row.
using StringLookup = std::function<std::optional<std::string>(uint32_t index)>;
StringLookup ListedStrings(const GridTable& grid);

inline constexpr size_t kInspectedTextLength = 64;

// The values of data (an entry's bytes, the first of which lies at
// dataPosition in the file) from offset on, which must lie inside data:
// offset, position, int8, uint8, int16, uint16, int32, uint32, int64,
// uint64, float32, float64, index, string, text, rgba.
std::vector<NamedValue> ReadByteValues(std::span<const uint8_t> data, size_t offset,
                                       int64_t dataPosition, const StringLookup& strings);

// The shortest decimal text that reads back as the same value; "nan",
// "inf" and "-inf" for the values that have no digits.
std::string FloatText(float value);
std::string FloatText(double value);

// A value as one line shows it, UTF-8 with its control characters escaped:
// "-" for a missing value, an index as its value, "wide" or "narrow" and
// its key.
std::string ValueText(const ByteValue& value);

} // namespace brindle
