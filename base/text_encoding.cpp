/*
 * Converts Windows-1252 text to UTF-8 byte by byte, and makes UTF-8 text printable by escaping
 * control characters and stray bytes. Only 0x80 to 0x9F differ from their own code point and come
 * from kHighControls. EscapeControls walks the text with NextUtf8CodePoint and, where that fails,
 * escapes one byte and tries again at the next.
 */
#include "base/text_encoding.h"

#include <array>

namespace brindle {
namespace {

// 0x80 to 0x9F; the undefined 81, 8D, 8F, 90 and 9D keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every Windows-1252 code point is below 0x10000, so three bytes are the most needed; for example,
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendEscape(std::string& out, unsigned code) {
    // Only the low eight bits are written, which covers every byte and every code point up to
    // 0x9F, so U+009B becomes \x9B.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[(code >> 4) & 0xF];
    out += kDigits[code & 0xF];
}

} // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::optional<char32_t> NextUtf8CodePoint(std::string_view utf8, size_t& position) {
    // The caller keeps position below utf8.size(); the lead byte is read without a check.
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    // The lead byte's high bits give the number of continuation bytes, and least is the smallest
    // value that needs that many.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        if (position >= utf8.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[position++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3Fu);
    }
    // An overlong sequence decodes below least and is rejected: C0 80 gives 0, under 0x80.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

std::string EscapeControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const std::optional<char32_t> code = NextUtf8CodePoint(utf8, i);
        if (!code) {
            // A byte that starts no character: a name in another encoding.
            AppendEscape(out, static_cast<unsigned char>(utf8[start]));
            // Resuming one byte after the start keeps what follows: in E2 41 the E2 is escaped and
            // the 41 is kept as A.
            i = start + 1;
        } else if (*code < 0x20 || (*code >= 0x7F && *code <= 0x9F)) {
            AppendEscape(out, static_cast<unsigned>(*code));
        } else {
            out.append(utf8.substr(start, i - start));
        }
    }
    return out;
}

} // namespace brindle
