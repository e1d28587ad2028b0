#pragma once
// Hashes for tables whose keys come from a file. A hash with a fixed seed can
// be inverted: a file can then hold thousands of different names that all
// land in one bucket, and every lookup compares against all of them. These
// are keyed afresh in each run, so a file written in advance cannot aim at a
// bucket.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brindle {

// A 64-bit fingerprint of bytes under this run's key: two different texts
// share one with a chance of 2^-64, whoever chose them.
uint64_t KeyedHash(std::string_view bytes);

// For std::unordered_map and std::unordered_set of std::string.
struct KeyedStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return KeyedHash(text); }
    size_t operator()(const std::string& text) const { return KeyedHash(text); }
};

} // namespace brindle
