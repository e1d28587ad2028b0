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

// utf8 with each control character (C0 including TAB, CR and LF, DEL, and
// C1 U+0080 to U+009F), and each byte that is not part of a UTF-8 character
// (a file name in another encoding), written as \xHH: its code point, or the
// byte, in two upper-case hex digits. A text shown so can neither move a
// terminal's cursor nor break the line it is shown on.
std::string EscapeControls(std::string_view utf8);

} // namespace brindle
