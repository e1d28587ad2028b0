#pragma once
// Where the tree's labels and the grid's rows come from. A container can
// list millions of nodes whose labels are made from its own bytes, so a
// window keeps a small key per node and asks for the text when it shows it;
// the grid asks for a row when it shows it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

// A tree node: `top` is its type node's row, `child` its row under that node
// (-1 for a type node itself).
struct NodeRef {
    int32_t top = -1;
    int32_t child = -1;

    bool IsTop() const { return child < 0; }
    friend bool operator==(const NodeRef&, const NodeRef&) = default;
};

// Makes the label of a node from the key it was added with. Labels are
// Windows-1252.
class TreeLabels {
public:
    virtual ~TreeLabels() = default;
    virtual std::string Label(NodeRef node, uint32_t key) const = 0;
};

// Labels given as texts: the key is the text's number.
class StoredLabels final : public TreeLabels {
public:
    uint32_t Add(std::string_view text);
    std::string Label(NodeRef node, uint32_t key) const override;

private:
    std::vector<std::string> texts_;
};

// The rows a key/value grid lists (rows 1 to Count()), beneath its title
// row. Windows-1252.
class GridRows {
public:
    virtual ~GridRows() = default;
    virtual int32_t Count() const = 0;
    virtual std::string Key(int32_t row) const = 0;
    virtual std::string Value(int32_t row) const = 0;
};

// Rows given as texts.
class StoredGridRows final : public GridRows {
public:
    StoredGridRows() = default;
    StoredGridRows(std::initializer_list<std::pair<std::string, std::string>> rows) : rows_(rows) {}
    void Append(std::string_view key, std::string_view value) {
        rows_.emplace_back(std::string(key), std::string(value));
    }
    int32_t Count() const override { return static_cast<int32_t>(rows_.size()); }
    std::string Key(int32_t row) const override;
    std::string Value(int32_t row) const override;

private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

// The grid's own rules over its rows: a title row 0 ("Key", "Value"), and
// one empty row 1 while nothing is listed.
class GridTable {
public:
    explicit GridTable(std::shared_ptr<const GridRows> rows = nullptr) : rows_(std::move(rows)) {}

    int32_t ListedCount() const { return rows_ ? rows_->Count() : 0; }
    int32_t RowCount() const { return ListedCount() == 0 ? 2 : ListedCount() + 1; }
    // Throw AppError("List index out of bounds (row - 1)") for a row past the
    // count while at least one row is listed.
    std::string Key(int32_t row) const;
    std::string Value(int32_t row) const;
    const std::shared_ptr<const GridRows>& Rows() const { return rows_; }

private:
    // False for the empty row that stands in while nothing is listed.
    bool Listed(int32_t row) const;

    std::shared_ptr<const GridRows> rows_;
};

} // namespace brindle
