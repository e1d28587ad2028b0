#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brindle::cli {

// A byte count: decimal digits with an optional K, M or G (or KiB, MiB,
// GiB) suffix in powers of 1024. nullopt for anything else and for counts
// that do not fit 64 bits.
std::optional<uint64_t> ParseByteSize(std::string_view text);

} // namespace brindle::cli
