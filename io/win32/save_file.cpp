#include "io/save_file.h"

#include "io/output_folder.h"
#include "io/win32/win32_support.h"

#include <algorithm>

namespace brindle::io {
namespace {

// A character device chosen as the target (NUL, a serial port) takes the
// bytes as they come; it is not replaced.
std::optional<WriteFailure> WriteToDevice(HANDLE device, std::span<const uint8_t> bytes) {
    constexpr size_t kChunk = size_t{1} << 30;
    while (!bytes.empty()) {
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kChunk));
        DWORD written = 0;
        if (!WriteFile(device, bytes.data(), wanted, &written, nullptr) || written == 0)
            return WriteFailure::At(WriteFailure::Step::Write, FailureOf(GetLastError()));
        bytes = bytes.subspan(written);
    }
    return std::nullopt;
}

// The device at path, opened without following a link, or nothing when
// something else (or nothing) is there.
Handle OpenDevice(const std::wstring& path) {
    Handle device(CreateFileW(path.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (device.IsOpen() && GetFileType(device.Get()) != FILE_TYPE_CHAR)
        device.Close();
    return device;
}

} // namespace

std::optional<WriteFailure> SaveFile(const std::string& path, std::span<const uint8_t> bytes) {
    if (Handle device = OpenDevice(WidePath(path)); device.IsOpen())
        return WriteToDevice(device.Get(), bytes);

    // Windows takes both separators, and "C:name" names a file in the
    // drive's current folder.
    size_t split = path.find_last_of("/\\");
    std::string folderPath;
    std::string name;
    if (split != std::string::npos) {
        folderPath = path.substr(0, split + 1);
        name = path.substr(split + 1);
    } else if (path.size() >= 2 && path[1] == ':') {
        folderPath = path.substr(0, 2);
        name = path.substr(2);
    } else {
        folderPath = ".";
        name = path;
    }
    Failure failure;
    const OutputFolder folder = OutputFolder::Open(folderPath, false, failure);
    if (!folder.IsOpen())
        return WriteFailure::At(WriteFailure::Step::Create, std::move(failure));
    // A save is one file the user waits for: it is on the disk before it
    // takes the name.
    return folder.WriteFile(name, bytes, true);
}

} // namespace brindle::io
