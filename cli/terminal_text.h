#pragma once
// Texts from a container, and file names, printed on a terminal: a control
// character in a name could otherwise move the cursor, rewrite the line,
// forge a line of output or change the terminal's settings. Each one (C0
// including TAB, CR and LF, DEL, and C1 U+0080 to U+009F) is printed as
// \xHH, its code point in two upper-case hex digits, and so is each byte
// of a file name that is not part of a UTF-8 character; everything else
// stays as it is.

#include "base/text_encoding.h"

#include <string>
#include <string_view>

namespace brindle::cli {

// utf8 (a file name: the system's bytes) with its control characters, and
// its bytes that are no UTF-8, escaped.
using brindle::EscapeControls;
// A container text (Windows-1252) as UTF-8 with its control characters
// escaped.
std::string TerminalText(std::string_view cp1252);

} // namespace brindle::cli
