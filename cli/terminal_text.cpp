#include "cli/terminal_text.h"

#include "base/text_encoding.h"

namespace brindle::cli {
namespace {

void AppendEscape(std::string& out, unsigned code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[(code >> 4) & 0xF];
    out += kDigits[code & 0xF];
}

} // namespace

std::string EscapeControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const std::optional<char32_t> code = NextUtf8CodePoint(utf8, i);
        if (!code) {
            // A byte that starts no character: a name in another encoding.
            AppendEscape(out, static_cast<unsigned char>(utf8[start]));
            i = start + 1;
        } else if (*code < 0x20 || (*code >= 0x7F && *code <= 0x9F)) {
            AppendEscape(out, static_cast<unsigned>(*code));
        } else {
            out.append(utf8.substr(start, i - start));
        }
    }
    return out;
}

std::string TerminalText(std::string_view cp1252) {
    return EscapeControls(Cp1252ToUtf8(cp1252));
}

} // namespace brindle::cli
