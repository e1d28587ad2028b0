#include "io/input_file.h"

#include "io/posix/posix_failure.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle::io {

struct InputFile::Native {
    Descriptor file;
};

namespace {

constexpr const char* kNotRegular = "not a regular file";

// Only a regular file has a size to read up to; a folder is named as such.
std::optional<Failure> KindFailure(mode_t mode) {
    if (S_ISDIR(mode))
        return FailureOf(EISDIR);
    if (!S_ISREG(mode))
        return Failure{FailureKind::NotRegular, kNotRegular};
    return std::nullopt;
}

} // namespace

InputFile::InputFile(std::unique_ptr<Native> native, int64_t size)
    : native_(std::move(native)), size_(size) {}
InputFile::InputFile(InputFile&& other) noexcept = default;
InputFile& InputFile::operator=(InputFile&& other) noexcept = default;
InputFile::~InputFile() = default;

InputFile InputFile::Open(const std::string& path, Failure& failure) {
    // Looked at before it is opened, so a device or a FIFO is never opened.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (std::optional<Failure> refused = KindFailure(info.st_mode)) {
            failure = *refused;
            return InputFile(nullptr, 0);
        }
    }
    // Without waiting: should a FIFO take the file's place meanwhile, the
    // open still returns and the check below refuses it.
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen() || fstat(file.Get(), &info) != 0) {
        failure = FailureOf(errno);
        return InputFile(nullptr, 0);
    }
    if (std::optional<Failure> refused = KindFailure(info.st_mode)) {
        failure = *refused;
        return InputFile(nullptr, 0);
    }
    return InputFile(std::make_unique<Native>(Native{std::move(file)}), info.st_size);
}

InputFile::ReadResult InputFile::Read(std::span<uint8_t> into) {
    ReadResult result;
    while (result.bytes < into.size()) {
        const ssize_t n =
            read(native_->file.Get(), into.data() + result.bytes, into.size() - result.bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.failure = FailureOf(errno);
            break;
        }
        if (n == 0)
            break;
        result.bytes += static_cast<size_t>(n);
    }
    return result;
}

} // namespace brindle::io
