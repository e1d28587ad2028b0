#include "base/locale_settings.h"

#include <clocale>
#include <cstring>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace brindle {

#ifdef _WIN32
// Windows keeps the user's number format in its own locale settings; the C
// library's "" locale does not follow them.
char LocaleDecimalSeparator() {
    wchar_t separator[4] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) == 2 &&
        separator[0] < 0x80)
        return static_cast<char>(separator[0]);
    return '.';
}
#else
char LocaleDecimalSeparator() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    std::string previous = current ? current : "C";
    char separator = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* point = std::localeconv()->decimal_point;
        if (point && std::strlen(point) == 1)
            separator = point[0];
    }
    // Leave the C library's own formatting as it was.
    std::setlocale(LC_NUMERIC, previous.c_str());
    return separator;
}
#endif

} // namespace brindle
