/*
 * Checks that ParseByteSize reads a plain decimal count, optionally followed by one
 * case-insensitive K, M, G or T, or their "iB" forms, as a power of 1024. It also checks that any
 * other text, and any value above 2^64 - 1, gives no value.
 */
#include "cli/size_argument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace brindle::cli {
namespace {

TEST(ParseByteSize, ReadsBytesAndPowersOf1024) {
    struct Case {
        std::string_view text;
        // std::nullopt marks text that must be refused.
        std::optional<uint64_t> bytes;
    };
    for (const Case& c : {
             // Leading zeros are accepted. 16777215T is (2^24 - 1) x 2^40 and still fits, while
             // 16777216T is exactly 2^64 and overflows.
             Case{"0", 0},
             Case{"4096", 4096},
             Case{"007", 7},
             Case{"1K", 1024},
             Case{"1k", 1024},
             Case{"3KiB", 3072},
             Case{"500M", 500ull << 20},
             Case{"2mib", 2ull << 20},
             Case{"2G", 2ull << 30},
             Case{"1T", 1ull << 40},
             Case{"1TiB", 1ull << 40},
             Case{"18446744073709551615", 18446744073709551615ull},
             Case{"16777215T", 16777215ull << 40},
             // Refused: nothing, signs, blanks, fractions, unknown or
             // repeated suffixes, and sizes past 2^64 - 1.
             Case{"", std::nullopt},
             Case{"K", std::nullopt},
             Case{"-1", std::nullopt},
             Case{"+1", std::nullopt},
             Case{" 1", std::nullopt},
             Case{"1 K", std::nullopt},
             Case{"1.5G", std::nullopt},
             Case{"1B", std::nullopt},
             Case{"1KB", std::nullopt},
             Case{"1P", std::nullopt},
             Case{"1KK", std::nullopt},
             Case{"18446744073709551616", std::nullopt},
             Case{"16777216T", std::nullopt},
         }) {
        EXPECT_EQ(ParseByteSize(c.text), c.bytes) << c.text;
    }
}

} // namespace
} // namespace brindle::cli
