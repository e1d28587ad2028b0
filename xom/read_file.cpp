#include "xom/read_file.h"

#include "app/ops/app_error.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle {
namespace {

constexpr int64_t kSizeLimit = int64_t{1} << 31; // sizes are signed 32-bit
constexpr const char* kNotRegular = "not a regular file";

[[noreturn]] void Fail(const char* what, const std::string& path, const std::string& reason) {
    throw AppError(std::string(what) + " file \"" + path + "\". " + reason);
}

// Only a regular file has a size to read up to; a folder is named as such.
void CheckKind(const std::string& path, mode_t mode) {
    if (S_ISDIR(mode))
        Fail("Cannot open", path, std::strerror(EISDIR));
    if (!S_ISREG(mode))
        Fail("Cannot open", path, kNotRegular);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

ByteBlock ReadWholeFile(const std::string& path) {
    // Looked at before it is opened, so a device or a FIFO is never opened.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        CheckKind(path, info.st_mode);
    // Without waiting: should a FIFO take the file's place meanwhile, the
    // open still returns and the check below refuses it.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("Cannot open", path, std::strerror(errno));
    if (fstat(file.Get(), &info) != 0)
        Fail("Cannot read", path, std::strerror(errno));
    CheckKind(path, info.st_mode);
    const int64_t size = info.st_size;
    if (size >= kSizeLimit)
        Fail("Cannot open", path, "The file is 2 GiB or larger");

    ByteBlock block = ByteBlock::Uninitialized(static_cast<size_t>(size) + 1);
    size_t got = 0;
    while (got < static_cast<size_t>(size)) {
        const ssize_t n = read(file.Get(), block.data() + got, static_cast<size_t>(size) - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail("Cannot read", path, std::strerror(errno));
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    if (got != static_cast<size_t>(size))
        Fail("Cannot read", path, "The file changed while it was read");
    block.data()[size] = 0;
    return block;
}

ByteBlock FileBufferOf(std::span<const uint8_t> bytes) {
    if (bytes.size() >= static_cast<uint64_t>(kSizeLimit))
        throw AppError("The container is 2 GiB or larger");
    ByteBlock block = ByteBlock::Uninitialized(bytes.size() + 1);
    if (!bytes.empty())
        std::memcpy(block.data(), bytes.data(), bytes.size());
    block.data()[bytes.size()] = 0;
    return block;
}

} // namespace brindle
