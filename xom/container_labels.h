#pragma once
// The texts an opened container shows, made from its bytes when they are
// shown: the string table's rows for the grid, and the labels of the type
// and entry nodes for the tree. The walk makes each detail line once, to
// stop where one fails; only a four-byte key per node is kept (a type's
// record number, an entry's tag position).

#include "window/run_state.h"
#include "window/window_contents.h"
#include "xom/byte_reader.h"
#include "xom/detail_line.h"
#include "xom/layout.h"
#include "xom/type_roles.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brindle {

// Rows 1 to c - 1 of the string table: the key text of j and string j.
class StringTableRows final : public GridRows {
public:
    StringTableRows(ByteBlock buffer, StringBlock block);
    int32_t Count() const override;
    std::string Key(int32_t row) const override;
    std::string Value(int32_t row) const override;

private:
    ByteBlock buffer_; // keeps the bytes alive for as long as the rows are shown
    ByteReader file_;
    StringBlock block_;
};

class ContainerLabels final : public TreeLabels {
public:
    // buffer: the file followed by its zero byte, as the open holds it.
    ContainerLabels(ByteBlock buffer, char decimalSeparator);

    const ByteReader& File() const { return file_; }
    const StringBlock& Strings() const { return block_; }
    const GridTable& Grid() const { return grid_; }
    const std::shared_ptr<const StringTableRows>& Rows() const { return rows_; }
    const TypeRoles& Roles() const { return roles_; }

    // "%s(%d)": the type's name and its entry count (1 for "XGraphSet").
    std::string TypeLabel(uint32_t type) const;
    // The label of the entry of type whose tag lies at tag: its detail line,
    // or "0x%x (%s)" with its first index and name. Throws AppError where
    // the detail line does.
    std::string EntryLabel(uint32_t type, int64_t tag) const;
    // What the walk's first lookup finds for the entry at tag.
    FirstLookup LookUpFirstIndex(int64_t tag, bool withKey) const;

    // Type nodes are keyed by their record's number, entry nodes by their
    // tag's position.
    std::string Label(NodeRef node, uint32_t key) const override;

private:
    ByteBlock buffer_;
    ByteReader file_;
    StringBlock block_;
    std::shared_ptr<const StringTableRows> rows_;
    GridTable grid_;
    TypeRoles roles_;
    char decimalSeparator_;
};

} // namespace brindle
