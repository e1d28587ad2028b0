#pragma once
// Sizes given on the command line: "1048576", "512K", "100M", "2G", "1T",
// the suffixes counting in powers of 1024 and also written "KiB", "MiB",
// "GiB", "TiB" (in any case).

#include <cstdint>
#include <optional>
#include <string_view>

namespace brindle::cli {

// The size in bytes; nullopt for anything else (a sign, a blank, a fraction,
// an unknown suffix, more than 2^64 - 1 bytes).
std::optional<uint64_t> ParseByteSize(std::string_view text);

} // namespace brindle::cli
