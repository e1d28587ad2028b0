/*
 * Reads the leading decimal digits with std::from_chars, then requires what remains to be nothing
 * or exactly one listed suffix, matched case-sensitively, which shifts the count left by 10, 20 or
 * 30 bits after an overflow check.
 */
#include "cli/size_argument.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace brindle::cli {

std::optional<uint64_t> ParseByteSize(std::string_view text) {
    uint64_t count = 0;
    const char* end = text.data() + text.size();
    // Fails on empty text, a non-digit start, or digits beyond 64 bits.
    auto [rest, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || rest == text.data())
        return std::nullopt;
    const std::string_view suffix(rest, static_cast<size_t>(end - rest));
    if (suffix.empty())
        return count;
    // Exact matches only: "4k", "4KB" and "4 K" are rejected.
    static constexpr std::array<std::pair<std::string_view, int>, 6> kSuffixes{
        {{"K", 10}, {"KiB", 10}, {"M", 20}, {"MiB", 20}, {"G", 30}, {"GiB", 30}}};
    for (const auto& [name, shift] : kSuffixes) {
        if (suffix != name)
            continue;
        // max >> shift is the largest count that shifts safely: for G it is 17179869183, so
        // "17179869184G" is rejected.
        if (count > (std::numeric_limits<uint64_t>::max() >> shift))
            return std::nullopt;
        // "4K" gives 4 << 10 = 4096.
        return count << shift;
    }
    return std::nullopt;
}

} // namespace brindle::cli
