/*
 * Turns errno values into Failure records, and wraps descriptor writes and closes so they return
 * errno values instead of only setting errno. FailureOf pairs a kind with the text from strerror.
 * WriteAll and Descriptor::Close return 0 or the errno value for callers to pass on.
 */
#include "io/posix/posix_failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace brindle::io {
namespace {

// Values not listed, such as EIO, become Other; EACCES and EPERM share AccessDenied.
FailureKind KindOf(int error) {
    switch (error) {
    case ENOENT:
        return FailureKind::NotFound;
    case EACCES:
    case EPERM:
        return FailureKind::AccessDenied;
    case EEXIST:
        return FailureKind::Exists;
    case EISDIR:
        return FailureKind::IsFolder;
    case ENOTDIR:
        return FailureKind::NotFolder;
    case ELOOP:
        return FailureKind::IsLink;
    case EFBIG:
        return FailureKind::TooLarge;
    case ENOSPC:
        return FailureKind::NoSpace;
    case EDQUOT:
        return FailureKind::QuotaExceeded;
    case EROFS:
        return FailureKind::ReadOnlyFileSystem;
    default:
        return FailureKind::Other;
    }
}

} // namespace

Failure FailureOf(int error) {
    return Failure{KindOf(error), std::strerror(error)};
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
    // Each write asks for at most 2^30 bytes, 1 GiB, so a 3 GiB span takes at least three writes.
    constexpr size_t kChunk = size_t{1} << 30;
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), std::min(bytes.size(), kChunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write that takes nothing without an error would loop forever, so it ends as EIO.
        if (written == 0)
            return EIO;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return 0;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Close();
        // The old descriptor is closed before the other's is taken, which leaves other empty.
        fd_ = other.Release();
    }
    return *this;
}

Descriptor::~Descriptor() {
    Close();
}

int Descriptor::Close() {
    if (fd_ < 0)
        return 0;
    // On Linux the descriptor is gone after any close, EINTR included.
    const int result = close(Release());
    // errno is read only when close failed.
    return result == 0 || errno == EINTR ? 0 : errno;
}

} // namespace brindle::io
