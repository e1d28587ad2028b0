#include "cli/size_argument.h"

#include <array>
#include <cctype>
#include <limits>
#include <string>

namespace brindle::cli {
namespace {

// The power of 1024 a suffix stands for, or nullopt.
std::optional<int> SuffixPower(std::string_view suffix) {
    std::string upper;
    for (char c : suffix)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 5> kLetters = {"", "K", "M", "G", "T"};
    for (size_t power = 0; power < kLetters.size(); ++power) {
        if (upper == kLetters[power] || (power > 0 && upper == std::string(kLetters[power]) + "IB"))
            return static_cast<int>(power);
    }
    return std::nullopt;
}

} // namespace

std::optional<uint64_t> ParseByteSize(std::string_view text) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    size_t digits = 0;
    uint64_t value = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        const auto digit = static_cast<uint64_t>(text[digits] - '0');
        if (value > (kMax - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (digits == 0)
        return std::nullopt;
    const std::optional<int> power = SuffixPower(text.substr(digits));
    if (!power)
        return std::nullopt;
    for (int i = 0; i < *power; ++i) {
        if (value > kMax / 1024)
            return std::nullopt;
        value *= 1024;
    }
    return value;
}

} // namespace brindle::cli
