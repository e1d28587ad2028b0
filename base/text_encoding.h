#pragma once
// Texts inside containers are Windows-1252; screens and terminals want
// Unicode. The five bytes that Windows-1252 leaves undefined map to the C1
// control characters of the same value, so no byte is lost.

#include <optional>
#include <string>
#include <string_view>

namespace brindle {

char32_t Cp1252ToCodePoint(unsigned char byte);
std::string Cp1252ToUtf8(std::string_view text);

// The code point of utf8 that starts at position, which moves past it; or
// nullopt for a malformed, overlong or surrogate sequence (position then
// stands somewhere inside it).
std::optional<char32_t> NextUtf8CodePoint(std::string_view utf8, size_t& position);

} // namespace brindle
