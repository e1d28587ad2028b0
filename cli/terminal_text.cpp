/*
 * Converts first and escapes after, so escaping sees code points, not Windows-1252 bytes.
 */
#include "cli/terminal_text.h"

namespace brindle::cli {

std::string TerminalText(std::string_view cp1252) {
    return EscapeControls(Cp1252ToUtf8(cp1252));
}

} // namespace brindle::cli
