#include "window/window_contents.h"

#include "base/app_error.h"

namespace brindle {

uint32_t StoredLabels::Add(std::string_view text) {
    texts_.emplace_back(text);
    return static_cast<uint32_t>(texts_.size() - 1);
}

std::string StoredLabels::Label(NodeRef, uint32_t key) const {
    return key < texts_.size() ? texts_[key] : std::string();
}

std::string StoredGridRows::Key(int32_t row) const {
    return row >= 1 && row <= Count() ? rows_[static_cast<size_t>(row - 1)].first : std::string();
}

std::string StoredGridRows::Value(int32_t row) const {
    return row >= 1 && row <= Count() ? rows_[static_cast<size_t>(row - 1)].second : std::string();
}

bool GridTable::Listed(int32_t row) const {
    if (ListedCount() == 0 && row >= 1)
        return false;
    if (row < 1 || row > ListedCount())
        throw AppError("List index out of bounds (" + std::to_string(int64_t{row} - 1) + ")");
    return true;
}

std::string GridTable::Key(int32_t row) const {
    if (row == 0)
        return "Key";
    return Listed(row) ? rows_->Key(row) : std::string();
}

std::string GridTable::Value(int32_t row) const {
    if (row == 0)
        return "Value";
    return Listed(row) ? rows_->Value(row) : std::string();
}

} // namespace brindle
