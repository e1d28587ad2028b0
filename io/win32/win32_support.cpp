/*
 * Implements the Win32 side of the I/O layer. It converts between UTF-8 and UTF-16 and lengthens
 * long paths for the wide file functions. Win32 errors, standard error codes and NT statuses all
 * pass through FailureOf, which sorts each into a FailureKind and attaches either the fixed words
 * every system shares or the system's own text. Handle owns one handle and closes it. OpenRelative
 * and AttributesAt build a RelativeName so NT calls can resolve a name inside an already open
 * folder, as openat does.
 */
#include "io/win32/win32_support.h"

#include <cwctype>
#include <system_error>
#include <utility>

namespace brindle::io {

std::wstring WideFromUtf8(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // With an explicit input size the count excludes any terminator, so the string is sized
    // exactly and needs no trimming.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(const std::string& utf8) {
    std::wstring wide = WideFromUtf8(utf8);
    // Short paths, and those starting with two backslashes (UNC or already prefixed), are returned
    // unchanged. Prepending "\\?\" to a UNC path would not name the same place.
    if (wide.size() < MAX_PATH - 12 || wide.starts_with(L"\\\\"))
        return wide;
    // The size call counts the terminator; the filling call returns the length without it. So a
    // count not below the buffer size means the path did not fit.
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return wide;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return wide;
    full.resize(written);
    // A "\\?\" path is taken as written and never resolved against the current folder, so it must
    // be made absolute first.
    return L"\\\\?\\" + full;
}

namespace {

// Not every SDK's headers name these.
constexpr DWORD kStoppedOnSymlink = 681;
constexpr DWORD kDiskQuotaExceeded = 1295;

// Any code not listed here maps to Other and keeps the system's own message. No code maps to
// IsFolder; that kind comes only from Refusal.
FailureKind KindOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return FailureKind::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FailureKind::AccessDenied;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FailureKind::Exists;
    case ERROR_DIRECTORY:
    case ERROR_BAD_PATHNAME:
        return FailureKind::NotFolder;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
    case kStoppedOnSymlink:
        return FailureKind::IsLink;
    case ERROR_FILE_TOO_LARGE:
        return FailureKind::TooLarge;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FailureKind::NoSpace;
    case kDiskQuotaExceeded:
        return FailureKind::QuotaExceeded;
    case ERROR_WRITE_PROTECT:
        return FailureKind::ReadOnlyFileSystem;
    default:
        return FailureKind::Other;
    }
}

std::string SystemText(DWORD error) {
    wchar_t* buffer = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call store a LocalAlloc'd pointer through the
    // buffer argument, hence the cast of its address and the LocalFree below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer)
        LocalFree(buffer);
    // System messages end in a line break, which is trimmed so the text fits inside a sentence.
    while (!text.empty() && std::iswspace(text.back()))
        text.pop_back();
    // With no text for the code, for example 12345, the reason becomes "System error 12345".
    if (text.empty())
        return "System error " + std::to_string(error);
    return Utf8FromWide(text);
}

// The words brindle-cli prints for the failures the seam tells apart: the
// same on every system, so its output is too. Any other failure keeps the
// system's own words.
const char* CommonReason(FailureKind kind) {
    switch (kind) {
    case FailureKind::NotFound:
        return "No such file or directory";
    case FailureKind::AccessDenied:
        return "Permission denied";
    case FailureKind::Exists:
        return "File exists";
    case FailureKind::IsFolder:
        return "Is a directory";
    case FailureKind::NotFolder:
        return "Not a directory";
    case FailureKind::IsLink:
        return "Is a symbolic link";
    case FailureKind::NotRegular:
        return "Not a regular file";
    case FailureKind::TooLarge:
        return "File too large";
    case FailureKind::NoSpace:
        return "No space left on device";
    case FailureKind::QuotaExceeded:
        return "Disk quota exceeded";
    case FailureKind::ReadOnlyFileSystem:
        return "Read-only file system";
    case FailureKind::Changed:
    case FailureKind::Other:
        break;
    }
    // Changed and Other reach here, and the null tells callers to supply their own words.
    return nullptr;
}

} // namespace

// Example: ERROR_SHARING_VIOLATION maps to AccessDenied and so reads "Permission denied", the same
// words a refused open prints on other systems.
Failure FailureOf(DWORD error) {
    const FailureKind kind = KindOf(error);
    const char* common = CommonReason(kind);
    return Failure{kind, common ? common : SystemText(error)};
}

// Kinds without common words (Changed, Other) read "Refused", as there is no system code to ask.
Failure Refusal(FailureKind kind) {
    const char* common = CommonReason(kind);
    return Failure{kind, common ? common : "Refused"};
}

Failure FailureOf(const std::error_code& error) {
    static const std::pair<std::errc, DWORD> kAsWin32[] = {
        {std::errc::no_such_file_or_directory, ERROR_PATH_NOT_FOUND},
        {std::errc::permission_denied, ERROR_ACCESS_DENIED},
        {std::errc::file_exists, ERROR_ALREADY_EXISTS},
        {std::errc::not_a_directory, ERROR_DIRECTORY},
        {std::errc::no_space_on_device, ERROR_DISK_FULL},
        {std::errc::read_only_file_system, ERROR_WRITE_PROTECT},
    };
    // Values in the system category are Win32 codes and go through the same mapping as
    // GetLastError results.
    if (error.category() == std::system_category())
        return FailureOf(static_cast<DWORD>(error.value()));
    // Comparing an error_code with an errc uses category equivalence, so a generic-category ENOENT
    // matches the first entry and becomes ERROR_PATH_NOT_FOUND.
    for (const auto& [condition, win32] : kAsWin32)
        if (error == condition)
            return FailureOf(win32);
    return Failure{FailureKind::Other, error.message()};
}

Failure FailureOfStatus(NTSTATUS status) {
    // A status for a folder where a file was wanted is refused here directly, because KindOf has
    // no Win32 code that yields IsFolder.
    switch (static_cast<ULONG>(status)) {
    case 0xC0000103: // STATUS_NOT_A_DIRECTORY
        return FailureOf(ERROR_DIRECTORY);
    case 0xC00000BA: // STATUS_FILE_IS_A_DIRECTORY
        return Refusal(FailureKind::IsFolder);
    default:
        return FailureOf(RtlNtStatusToDosError(status));
    }
}

Handle& Handle::operator=(Handle&& other) noexcept {
    // The self-move check keeps Close from shutting the handle that is about to be taken over.
    if (this != &other) {
        Close();
        handle_ = other.Release();
    }
    return *this;
}

DWORD Handle::Close() {
    if (!IsOpen())
        return 0;
    // Release comes first, so the object holds no handle afterwards even when CloseHandle fails.
    return CloseHandle(Release()) ? 0 : GetLastError();
}

namespace {

// name inside root, as the NT functions take a name relative to a folder.
class RelativeName {
public:
    // The UNICODE_STRING points into name's own buffer, so name must outlive this object. Length
    // is in bytes and has no terminator.
    RelativeName(HANDLE root, const std::wstring& name) {
        name_.Buffer = const_cast<wchar_t*>(name.c_str());
        name_.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
        name_.MaximumLength = name_.Length;
        InitializeObjectAttributes(&attributes_, &name_, OBJ_CASE_INSENSITIVE, root, nullptr);
    }
    // Copying is barred because attributes_ holds the address of name_ in this same object, and a
    // copy would point back at the original.
    RelativeName(const RelativeName&) = delete;
    RelativeName& operator=(const RelativeName&) = delete;
    OBJECT_ATTRIBUTES* Get() { return &attributes_; }

private:
    UNICODE_STRING name_{};
    OBJECT_ATTRIBUTES attributes_{};
};

} // namespace

NTSTATUS OpenRelative(HANDLE root, const std::wstring& name, const RelativeOpen& how,
                      Handle& opened) {
    RelativeName relative(root, name);
    IO_STATUS_BLOCK status{};
    HANDLE handle = INVALID_HANDLE_VALUE;
    // SYNCHRONIZE and FILE_SYNCHRONOUS_IO_NONALERT are always added so the handle works with
    // ordinary synchronous ReadFile and WriteFile calls. All share modes are granted.
    const NTSTATUS result =
        NtCreateFile(&handle, how.access | SYNCHRONIZE, relative.Get(), &status, nullptr,
                     how.attributes, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     how.disposition, how.options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    // A negative NTSTATUS is a failure; opened then holds no handle, and anything it held before
    // is closed by the move.
    opened = Handle(result >= 0 ? handle : INVALID_HANDLE_VALUE);
    return result;
}

extern "C" NTSTATUS NTAPI NtQueryAttributesFile(POBJECT_ATTRIBUTES attributes,
                                                PFILE_BASIC_INFORMATION information);

std::optional<DWORD> AttributesAt(HANDLE root, const std::wstring& name) {
    RelativeName relative(root, name);
    FILE_BASIC_INFORMATION information{};
    // A non-negative status means success, and only then are the returned attributes used.
    if (NtQueryAttributesFile(relative.Get(), &information) >= 0)
        return information.FileAttributes;
    // Wine answers this question only for a whole path: the folder's own,
    // as it stands now, and the name.
    const DWORD length = GetFinalPathNameByHandleW(root, nullptr, 0, VOLUME_NAME_DOS);
    if (length == 0)
        return std::nullopt;
    std::wstring path(length, L'\0');
    const DWORD written = GetFinalPathNameByHandleW(root, path.data(), length, VOLUME_NAME_DOS);
    if (written == 0 || written >= length)
        return std::nullopt;
    path.resize(written);
    // A volume root's final path already ends in a backslash; any other folder path needs one
    // before the name.
    if (!path.ends_with(L'\\'))
        path += L'\\';
    const DWORD attributes = GetFileAttributesW((path + name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return attributes;
}

DWORD AttributesOf(HANDLE file) {
    FILE_BASIC_INFO info{};
    // A zero result is ambiguous: it is also returned when the query fails.
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info))
        return 0;
    return info.FileAttributes;
}

} // namespace brindle::io
