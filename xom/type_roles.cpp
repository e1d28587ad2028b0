/*
 * Builds the per-type roles from a file's type table. The last XImage record becomes the image
 * type. For each detail type name, only the last record bearing it gets a detail kind, and every
 * other type gets none.
 */
#include "xom/type_roles.h"

#include "xom/layout.h"

#include <algorithm>
#include <utility>

namespace brindle {

TypeRoles::TypeRoles(const ByteReader& file) {
    const uint16_t count = ReadTypeCount(file);
    // Each of the seven detail type names, with the last record bearing it.
    std::vector<std::pair<std::string_view, size_t>> lastOfName;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string_view name = ReadTypeRecord(file, i).name;
        if (name == kImageType) {
            image_ = i;
            continue;
        }
        if (!DetailKindOfType(name))
            continue;
        auto known = std::find_if(lastOfName.begin(), lastOfName.end(),
                                  [&](const auto& entry) { return entry.first == name; });
        if (known != lastOfName.end())
            known->second = i;
        else
            lastOfName.emplace_back(name, i);
    }
    // Earlier records with the same name were overwritten in lastOfName, so they keep nullopt
    // here.
    kinds_.assign(count, std::nullopt);
    for (const auto& [name, type] : lastOfName)
        kinds_[type] = DetailKindOfType(name);
}

} // namespace brindle
