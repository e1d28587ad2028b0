/*
 * Turns a UTF-8 path into an absolute one. GetFullPathNameW is asked once for the buffer size,
 * terminator included, and then fills the buffer. An empty path or any failure returns the input
 * unchanged.
 */
#include "io/paths.h"

#include "io/win32/win32_support.h"

namespace brindle::io {

std::string AbsolutePath(const std::string& path) {
    if (path.empty())
        return path;
    const std::wstring wide = WideFromUtf8(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return Utf8FromWide(full);
}

} // namespace brindle::io
