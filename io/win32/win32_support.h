#pragma once
// What the Win32 side of the seam shares: UTF-8 and UTF-16 paths, handles
// that close themselves, and system errors as the seam reports them.

#include "io/failure.h"

#include <optional>
#include <string>
#include <system_error>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winternl.h>

namespace brindle::io {

// UTF-8 and UTF-16 converted without loss; bytes that are not UTF-8 become
// U+FFFD, as no Windows name can hold them.
std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

// A path for the wide file functions: absolute paths longer than the
// classic limit get the "\\?\" prefix, so any name the file system holds
// opens.
std::wstring WidePath(const std::string& utf8);

// A Win32 error code or an NT status as a failure, its reason the system's
// own text.
Failure FailureOf(DWORD error);
// A failure the seam tells itself (a link where none is followed, a
// folder where a file goes...), in the words it has for its kind.
Failure Refusal(FailureKind kind);
// A failure of the standard library's file functions.
Failure FailureOf(const std::error_code& error);
Failure FailureOfStatus(NTSTATUS status);

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    HANDLE Get() const { return handle_; }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Release() {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    // 0 or the error of the close.
    DWORD Close();

private:
    HANDLE handle_;
};

// Opens name relative to the open folder `root` (or a whole path when root
// is null), as openat does: NtCreateFile with the folder as its root.
struct RelativeOpen {
    ACCESS_MASK access = 0;
    ULONG disposition = FILE_OPEN;
    ULONG options = 0; // FILE_OPEN_REPARSE_POINT and the like
    ULONG attributes = FILE_ATTRIBUTE_NORMAL;
};
NTSTATUS OpenRelative(HANDLE root, const std::wstring& name, const RelativeOpen& how,
                      Handle& opened);

// The attributes of an open file (FILE_ATTRIBUTE_*), or 0 when they cannot
// be read.
DWORD AttributesOf(HANDLE file);

// The attributes of what stands at name inside the open folder root, the
// name itself and not what a reparse point there leads to; nullopt when
// nothing is there (or it cannot be asked).
std::optional<DWORD> AttributesAt(HANDLE root, const std::wstring& name);

} // namespace brindle::io
