/*
 * Opens and reads a regular file through a Windows handle, refusing folders, devices and pipes
 * before any read. Open turns the UTF-8 path wide and rejects a folder by its attributes. It opens
 * with sharing, so other programs may still read, write or delete the file. It then checks the
 * handle's type and records the size. Read loops ReadFile calls until the buffer is full, the file
 * ends or a call fails.
 */
#include "io/input_file.h"

#include "io/win32/win32_support.h"

#include <algorithm>

namespace brindle::io {

struct InputFile::Native {
    Handle file;
};

namespace {

constexpr const char* kNotRegular = "not a regular file";

} // namespace

InputFile::InputFile(std::unique_ptr<Native> native, int64_t size)
    : native_(std::move(native)), size_(size) {}
InputFile::InputFile(InputFile&& other) noexcept = default;
InputFile& InputFile::operator=(InputFile&& other) noexcept = default;
InputFile::~InputFile() = default;

InputFile InputFile::Open(const std::string& path, Failure& failure) {
    const std::wstring wide = WidePath(path);
    // A folder cannot be opened as a file at all; it is named as such.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // When the attributes cannot be read, the open below reports why.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure = Refusal(FailureKind::IsFolder);
        return InputFile(nullptr, 0);
    }
    // Opening never waits, not even on a device or a pipe; they are refused
    // below, before anything is read from them.
    Handle file(CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsOpen()) {
        failure = FailureOf(GetLastError());
        return InputFile(nullptr, 0);
    }
    // Both checks look at the opened handle, so something put at the path after the attribute look
    // is still refused.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK ||
        (AttributesOf(file.Get()) & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure = Failure{FailureKind::NotRegular, kNotRegular};
        return InputFile(nullptr, 0);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        failure = FailureOf(GetLastError());
        return InputFile(nullptr, 0);
    }
    return InputFile(std::make_unique<Native>(Native{std::move(file)}), size.QuadPart);
}

InputFile::ReadResult InputFile::Read(std::span<uint8_t> into) {
    // ReadFile takes a DWORD count, so each call asks for at most 2^30 bytes; 3 GiB takes at least
    // three calls.
    constexpr size_t kChunk = size_t{1} << 30;
    ReadResult result;
    while (result.bytes < into.size()) {
        const auto wanted = static_cast<DWORD>(std::min(into.size() - result.bytes, kChunk));
        DWORD got = 0;
        if (!ReadFile(native_->file.Get(), into.data() + result.bytes, wanted, &got, nullptr)) {
            result.failure = FailureOf(GetLastError());
            break;
        }
        // Zero bytes without a failure marks the end of the file.
        if (got == 0)
            break;
        result.bytes += got;
    }
    return result;
}

} // namespace brindle::io
