#pragma once
// What each type record's entries are: images, one of the detail kinds, or
// plain entries. For each meaningful name only the last record that bears
// it counts.

#include "xom/byte_reader.h"
#include "xom/detail_line.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace brindle {

class TypeRoles {
public:
    TypeRoles() = default;
    // The roles of the type table of file.
    explicit TypeRoles(const ByteReader& file);

    bool IsImage(size_t type) const { return image_ && *image_ == type; }
    std::optional<DetailKind> KindOf(size_t type) const {
        return type < kinds_.size() ? kinds_[type] : std::nullopt;
    }

private:
    std::optional<size_t> image_;
    std::vector<std::optional<DetailKind>> kinds_;
};

} // namespace brindle
