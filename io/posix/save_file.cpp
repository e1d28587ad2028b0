#include "io/save_file.h"

#include "io/output_folder.h"
#include "io/posix/posix_failure.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle::io {
namespace {

// A device chosen as the target takes the bytes as they come; it is not
// replaced. Opened without waiting, so a device that would block the open
// (a modem line) cannot hang the save.
std::optional<WriteFailure> WriteToDevice(const std::string& path, std::span<const uint8_t> bytes) {
    Descriptor device(
        open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!device.IsOpen())
        return WriteFailure::At(WriteFailure::Step::Create, FailureOf(errno));
    struct stat info {};
    if (fstat(device.Get(), &info) != 0 || !S_ISCHR(info.st_mode))
        return WriteFailure::At(WriteFailure::Step::Create, Failure{FailureKind::NotRegular, {}});
    const int flags = fcntl(device.Get(), F_GETFL);
    int error = flags >= 0 && fcntl(device.Get(), F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(device.Get(), bytes);
    const int closeError = device.Close();
    if (error == 0)
        error = closeError;
    if (error != 0)
        return WriteFailure::At(WriteFailure::Step::Write, FailureOf(error));
    return std::nullopt;
}

} // namespace

std::optional<WriteFailure> SaveFile(const std::string& path, std::span<const uint8_t> bytes) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode))
        return WriteToDevice(path, bytes);
    const size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    Failure failure;
    const OutputFolder folder = OutputFolder::Open(folderPath, false, failure);
    if (!folder.IsOpen())
        return WriteFailure::At(WriteFailure::Step::Create, std::move(failure));
    // A save is one file the user waits for: it is on the disk before it
    // takes the name.
    return folder.WriteFile(name, bytes, true);
}

} // namespace brindle::io
