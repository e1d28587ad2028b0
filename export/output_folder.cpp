/*
 * Writes files into one open folder held as a descriptor: Open gets that folder by its path,
 * Subfolder goes one level down without following a link, and WriteFile resolves every name
 * relative to the held descriptor. WriteFile checks what stands at the name, makes a fresh
 * temporary file beside it with O_EXCL, fills it through WriteAll and renames it over the name,
 * unlinking the temporary when any step fails. Each OutputFolder owns its descriptor alone: a move
 * hands it over and leaves -1 behind.
 */
#include "export/output_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle {
namespace {

// Reasons for refusals that have no errno of their own, so the error they carry stays 0.
constexpr std::string_view kSymbolicLink = "Is a symbolic link";
constexpr std::string_view kNotRegular = "Not a regular file";

OutputFailure SystemFailure(int error) {
    return OutputFailure{error, std::strerror(error)};
}

// Why whatever stands at a name is not written into or over.
OutputFailure StandingInTheWay(mode_t mode) {
    // A FIFO or a device falls through to kNotRegular; a folder gets the EISDIR message.
    if (S_ISLNK(mode))
        return OutputFailure{0, std::string(kSymbolicLink)};
    if (S_ISDIR(mode))
        return SystemFailure(EISDIR);
    return OutputFailure{0, std::string(kNotRegular)};
}

std::string TemporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, seeded once, so threads writing at once share no state.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // sizeof counts the closing NUL, so the last index is sizeof - 2: 36 characters, indices 0 to
    // 35.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string name(kTemporaryPrefix);
    // Eight picks from 36 characters give about 2.8e12 names; a clash only costs another attempt.
    for (int i = 0; i < 8; ++i)
        name += kLetters[pick(random)];
    name += kTemporarySuffix;
    return name;
}

// Closing a descriptor is the last place a delayed write error shows; on
// Linux the descriptor is gone after any close, EINTR included.
int CloseReportingErrors(int fd) {
    // EINTR counts as closed, since the descriptor is gone and closing it again could close one
    // reused meanwhile.
    return close(fd) == 0 || errno == EINTR ? 0 : errno;
}

} // namespace

OutputFolder::OutputFolder(OutputFolder&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept {
    if (this != &other) {
        // The descriptor held before is closed, or it would leak.
        if (fd_ >= 0)
            close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

OutputFolder::~OutputFolder() {
    if (fd_ >= 0)
        close(fd_);
}

OutputFolder OutputFolder::Open(const std::string& path, bool makeMissing, OutputFailure& failure) {
    // An empty path is refused as ENOENT before anything is opened.
    if (path.empty()) {
        failure = SystemFailure(ENOENT);
        return OutputFolder(-1);
    }
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a missing path is made; any other error from open, such as ENOTDIR, is reported as it
    // is.
    if (fd < 0 && errno == ENOENT && makeMissing) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) {
            failure = OutputFailure{error.value(), error.message()};
            return OutputFolder(-1);
        }
        fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // Also catches a failed reopen after create_directories; errno is that of the last open.
    if (fd < 0)
        failure = SystemFailure(errno);
    return OutputFolder(fd);
}

OutputFolder OutputFolder::Subfolder(const std::string& name, OutputFailure& failure) const {
    // EEXIST is accepted here because whatever stands at name is checked next.
    if (mkdirat(fd_, name.c_str(), 0777) != 0 && errno != EEXIST) {
        failure = SystemFailure(errno);
        return OutputFolder(-1);
    }
    struct stat info {};
    if (fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        failure = SystemFailure(errno);
        return OutputFolder(-1);
    }
    if (!S_ISDIR(info.st_mode)) {
        // A link gets kSymbolicLink; any other non-folder gets ENOTDIR.
        failure = S_ISLNK(info.st_mode) ? StandingInTheWay(info.st_mode) : SystemFailure(ENOTDIR);
        return OutputFolder(-1);
    }
    // Checked again as it is opened: a link put there since is not followed.
    int fd = openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        failure =
            errno == ELOOP ? OutputFailure{0, std::string(kSymbolicLink)} : SystemFailure(errno);
    return OutputFolder(fd);
}

std::optional<OutputFolder::WriteFailure> OutputFolder::WriteFile(const std::string& name,
                                                                  std::span<const uint8_t> bytes,
                                                                  bool durable) const {
    auto failed = [](Step step, OutputFailure failure) {
        return WriteFailure{std::move(failure), step};
    };
    if (name.empty())
        return failed(Step::Create, SystemFailure(ENOENT));

    struct stat existing {};
    bool replacing = false;
    // The stat does not follow a link, so a link to a regular file is refused rather than judged
    // by its target.
    if (fstatat(fd_, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode))
            return failed(Step::Create, StandingInTheWay(existing.st_mode));
        // A rename asks only the folder's permission: the file's own must
        // allow writing too, or a read-only file or another user's would be
        // replaced. Opened without truncating, and closed at once.
        const int probe =
            openat(fd_, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            return failed(Step::Create, SystemFailure(errno));
        close(probe);
        replacing = true;
    } else if (errno != ENOENT) {
        return failed(Step::Create, SystemFailure(errno));
    }

    std::string temporary;
    int fd = -1;
    // O_EXCL makes a fresh file or fails; it never opens what is there.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName();
        fd = openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST)
            return failed(Step::Create, SystemFailure(errno));
    }
    if (fd < 0)
        return failed(Step::Create, SystemFailure(EEXIST));

    int error = WriteAll(fd, bytes);
    if (error == 0 && replacing)
        // Best effort, as a copy would: the owner, ACLs and extended
        // attributes are not carried over.
        fchmod(fd, existing.st_mode & 0777);
    if (error == 0 && durable && fsync(fd) != 0)
        error = errno;
    // Closed even after a failed write so the descriptor is not leaked; the first error wins over
    // the close's.
    const int closeError = CloseReportingErrors(fd);
    if (error == 0)
        error = closeError;
    if (error != 0) {
        // Removing the temporary leaves nothing of the attempt; the name still holds the old file,
        // if there was one.
        unlinkat(fd_, temporary.c_str(), 0);
        return failed(Step::Write, SystemFailure(error));
    }
    // Both names are in the same folder, so the rename swaps the new file in as one step.
    if (renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0) {
        error = errno;
        unlinkat(fd_, temporary.c_str(), 0);
        return failed(Step::Replace, SystemFailure(error));
    }
    return std::nullopt;
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
    // Each write asks for at most 1 GiB, well under what a single write call is known to take on
    // Linux.
    constexpr size_t kChunk = size_t{1} << 30;
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), std::min(bytes.size(), kChunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write taking no bytes would loop forever, so it is reported as EIO.
        if (written == 0)
            return EIO;
        // A short write moves on by what was taken: of 10 bytes with 4 written, the next call gets
        // the other 6.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return 0;
}

} // namespace brindle
