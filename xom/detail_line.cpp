/*
 * Builds the one-line text of a detail-type entry from fields at fixed offsets from its tag,
 * naming each through the string table's grid. DetailKindOfType maps seven type names onto six
 * kinds, the int and uint types sharing Integer, and DetailLine hands the entry to that kind's
 * formatter. Each formatter reads a name index and its value fields; container and string records
 * put the name right after the first index, so they need its width from the walk's FirstLookup.
 */
#include "xom/detail_line.h"

#include "xom/layout.h"
#include "xom/number_text.h"
#include "xom/row_lookups.h"

#include <array>
#include <utility>

namespace brindle {
namespace {

// Tag offsets of the fields; the value fields all start at the first index.
constexpr int64_t kValueOffset = kFirstIndexOffset;
// The 4-byte value at offsets 7 to 10 puts the name index at 11; colours likewise hold their four
// channel bytes there.
constexpr int64_t kNameAfterNumberOffset = 11; // float, integer, colour
// A vector's x, y and z take offsets 7, 11 and 15, four bytes each, so its name index follows at
// 19.
constexpr int64_t kVectorNameOffset = 19;
constexpr int64_t kVectorYOffset = 11;
constexpr int64_t kVectorZOffset = 15;

// Container and string records: the name index follows the value index,
// which is the first index, 1 or 2 bytes long.
uint32_t NameAfterFirstIndex(const ByteReader& file, int64_t tag, const FirstLookup& first) {
    // A one-byte first index at 7 puts the name index at 8, a two-byte one at 9.
    return ReadIndex(file, tag + kFirstIndexOffset + (first.wide ? 2 : 1)).value;
}

std::string ContainerLine(const ByteReader& file, int64_t tag, const FirstLookup& first,
                          const GridTable& grid) {
    uint32_t nameIndex = NameAfterFirstIndex(file, tag, first);
    // first.key comes from the walk's lookup made with its key; a first index past the grid leaves
    // it "0".
    return "(0x" + first.key + ") " + RowValueClamped(grid, nameIndex);
}

std::string FloatLine(const ByteReader& file, int64_t tag, const GridTable& grid, char separator) {
    uint32_t nameIndex = ReadIndex(file, tag + kNameAfterNumberOffset).value;
    std::string name = RowValueClamped(grid, nameIndex);
    // The raw 32 bits are passed on with the user's decimal separator.
    return name + " = " + SingleFixedText(file.U32(tag + kValueOffset), separator);
}

std::string IntegerLine(const ByteReader& file, int64_t tag, const GridTable& grid) {
    uint32_t nameIndex = ReadIndex(file, tag + kNameAfterNumberOffset).value;
    // Only the low two bytes of the stored value are shown.
    return RowValueClamped(grid, nameIndex) + " = " + std::to_string(file.U16(tag + kValueOffset));
}

std::string StringLine(const ByteReader& file, int64_t tag, const FirstLookup& first,
                       const GridTable& grid) {
    uint32_t nameIndex = NameAfterFirstIndex(file, tag, first);
    // The value is looked up first, so its error wins when both fail.
    std::string value = RowValueOrEmpty(grid, first.index);
    std::string name = RowValue(grid, nameIndex);
    return name + " = " + value;
}

std::string VectorLine(const ByteReader& file, int64_t tag, const GridTable& grid, char separator) {
    uint32_t nameIndex = ReadIndex(file, tag + kVectorNameOffset).value;
    std::string name = RowValueOrEmpty(grid, nameIndex);
    std::string x = SingleFixedText(file.U32(tag + kValueOffset), separator);
    std::string y = SingleFixedText(file.U32(tag + kVectorYOffset), separator);
    std::string z = SingleFixedText(file.U32(tag + kVectorZOffset), separator);
    return name + " = <x:" + x + " y:" + y + " z:" + z + ">";
}

std::string ColourLine(const ByteReader& file, int64_t tag, const GridTable& grid) {
    uint32_t nameIndex = ReadIndex(file, tag + kNameAfterNumberOffset).value;
    std::string line = RowValueOrEmpty(grid, nameIndex) + " = <";
    static constexpr std::array<const char*, 4> kChannels{"r:", " g:", " b:", " a:"};
    // Each channel is one unsigned byte printed in decimal, giving for example "<r:255 g:0 b:0
    // a:255>".
    for (size_t c = 0; c < kChannels.size(); ++c)
        line +=
            kChannels[c] + std::to_string(file.U8(tag + kValueOffset + static_cast<int64_t>(c)));
    return line + ">";
}

} // namespace

std::optional<DetailKind> DetailKindOfType(std::string_view typeName) {
    static constexpr std::array<std::pair<std::string_view, DetailKind>, 7> kinds{{
        {"XContainerResourceDetails", DetailKind::Container},
        {"XFloatResourceDetails", DetailKind::Float},
        {"XIntResourceDetails", DetailKind::Integer},
        {"XUintResourceDetails", DetailKind::Integer},
        {"XStringResourceDetails", DetailKind::String},
        {"XVectorResourceDetails", DetailKind::Vector},
        {"XColorResourceDetails", DetailKind::Colour},
    }};
    // Exact, case-sensitive comparison; any other name gives nullopt, and the entry then gets the
    // plain hex label instead.
    for (const auto& [name, kind] : kinds)
        if (name == typeName)
            return kind;
    return std::nullopt;
}

std::string DetailLine(DetailKind kind, const ByteReader& file, int64_t tagPosition,
                       const FirstLookup& first, const GridTable& grid, char decimalSeparator) {
    switch (kind) {
    case DetailKind::Container:
        return ContainerLine(file, tagPosition, first, grid);
    case DetailKind::Float:
        return FloatLine(file, tagPosition, grid, decimalSeparator);
    case DetailKind::Integer:
        return IntegerLine(file, tagPosition, grid);
    case DetailKind::String:
        return StringLine(file, tagPosition, first, grid);
    case DetailKind::Vector:
        return VectorLine(file, tagPosition, grid, decimalSeparator);
    case DetailKind::Colour:
        return ColourLine(file, tagPosition, grid);
    }
    // Reached only for a value outside the six enumerators.
    return {};
}

} // namespace brindle
