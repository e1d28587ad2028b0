/*
 * Builds the hidden temporary names and checks that a name is one path component.
 */
#include "io/output_folder.h"

#include <random>

namespace brindle::io {

std::string TemporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    // sizeof counts the closing null, so 37 minus 2 gives 35, the index of the last letter.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string name(kTemporaryPrefix);
    for (int i = 0; i < 8; ++i)
        name += kLetters[pick(random)];
    name += kTemporarySuffix;
    return name;
}

bool IsOneComponent(std::string_view name) {
    // The search set has length 3 so it holds the embedded null as well as both slashes.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace brindle::io
