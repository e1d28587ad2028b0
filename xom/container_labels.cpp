/*
 * Makes grid rows and tree labels from the file bytes only when asked, holding the byte block so
 * the reader's view of it stays valid. The constructor reads the string block once;
 * StringTableRows exposes it to a GridTable, whose rules every name lookup then goes through.
 * Label keys type nodes by record number and entry nodes by tag position.
 */
#include "xom/container_labels.h"

namespace brindle {

StringTableRows::StringTableRows(ByteBlock buffer, StringBlock block)
    : buffer_(std::move(buffer)), file_(buffer_.bytes()), block_(block) {}

int32_t StringTableRows::Count() const {
    // String 0 is not listed: a count of 5 gives rows 1 to 4, and a count of 0 or 1 gives none.
    return block_.count > 1 ? block_.count - 1 : 0;
}

std::string StringTableRows::Key(int32_t row) const {
    return row >= 1 && row <= Count() ? IndexKeyText(static_cast<uint32_t>(row)) : std::string();
}

std::string StringTableRows::Value(int32_t row) const {
    if (row < 1 || row > Count())
        return {};
    return std::string(ReadString(file_, block_, static_cast<uint32_t>(row)));
}

// Members start in declaration order, so buffer_ holds the bytes before file_ views them and
// block_ is read before rows_ and grid_ use it.
ContainerLabels::ContainerLabels(ByteBlock buffer, char decimalSeparator)
    : buffer_(std::move(buffer)), file_(buffer_.bytes()),
      block_(ReadStringBlock(file_, ReadTypeCount(file_))),
      rows_(std::make_shared<StringTableRows>(buffer_, block_)), grid_(rows_), roles_(file_),
      decimalSeparator_(decimalSeparator) {}

std::string ContainerLabels::TypeLabel(uint32_t type) const {
    const TypeRecord record = ReadTypeRecord(file_, type);
    const int32_t count = record.OwnedEntries();
    std::string label(record.name);
    label += '(';
    label += std::to_string(count);
    label += ')';
    return label;
}

FirstLookup ContainerLabels::LookUpFirstIndex(int64_t tag, bool withKey) const {
    const Index index = ReadIndex(file_, tag + kFirstIndexOffset);
    FirstLookup first{index.value, index.wide, "[OUT]", "0"};
    // An index at or past the row count keeps "[OUT]" and "0"; index 0 gets the title texts, and
    // with an empty table index 1 gets empty ones.
    if (static_cast<int64_t>(index.value) < grid_.RowCount()) {
        const auto row = static_cast<int32_t>(index.value);
        first.name = grid_.Value(row);
        if (withKey)
            first.key = grid_.Key(row);
    }
    return first;
}

std::string ContainerLabels::EntryLabel(uint32_t type, int64_t tag) const {
    const std::optional<DetailKind> kind = roles_.KindOf(type);
    const FirstLookup first = LookUpFirstIndex(tag, kind.has_value());
    if (kind)
        return DetailLine(*kind, file_, tag, first, grid_, decimalSeparator_);
    std::string label = "0x";
    label.reserve(first.name.size() + 12);
    AppendUpperHex(label, first.index);
    label += " (";
    label += first.name;
    label += ')';
    return label;
}

std::string ContainerLabels::Label(NodeRef node, uint32_t key) const {
    if (node.IsTop())
        return TypeLabel(key);
    return EntryLabel(static_cast<uint32_t>(node.top), key);
}

} // namespace brindle
