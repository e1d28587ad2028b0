#include "export/write_file.h"

#include "app/ops/app_error.h"
#include "export/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle {
namespace {

[[noreturn]] void CannotCreate(const std::string& path) {
    throw AppError("Cannot create file " + path);
}

[[noreturn]] void StreamWriteError() {
    throw AppError("Stream write error");
}

// A device chosen as the target takes the bytes as they come; it is not
// replaced. Opened without waiting, so a device that would block the open
// (a modem line) cannot hang the save.
void WriteToDevice(const std::string& path, std::span<const uint8_t> bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        CannotCreate(path);
    struct stat info {};
    const bool device = fstat(fd, &info) == 0 && S_ISCHR(info.st_mode);
    const int flags = fcntl(fd, F_GETFL);
    const bool blocking = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    const bool complete = device && blocking && WriteAll(fd, bytes) == 0;
    const bool closed = close(fd) == 0;
    if (!device)
        CannotCreate(path);
    if (!complete || !closed)
        StreamWriteError();
}

} // namespace

void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) {
        WriteToDevice(path, bytes);
        return;
    }
    const size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    OutputFailure failure;
    const OutputFolder folder = OutputFolder::Open(folderPath, false, failure);
    if (!folder.IsOpen())
        CannotCreate(path);
    // A save is one file the user waits for: it is on the disk before it
    // takes the name.
    if (std::optional<OutputFolder::WriteFailure> failed = folder.WriteFile(name, bytes, true)) {
        if (failed->step == OutputFolder::Step::Write)
            StreamWriteError();
        CannotCreate(path);
    }
}

} // namespace brindle
