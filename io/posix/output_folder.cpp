/*
 * Implements OutputFolder on POSIX around a folder descriptor that later calls resolve names
 * against with the *at system calls. Open makes that descriptor from a path. Subfolder makes a new
 * folder from an open one. WriteFile fills a fresh temporary file beside the target and renames it
 * over the name. Lookups at a name use AT_SYMLINK_NOFOLLOW or O_NOFOLLOW, so a link there is
 * refused rather than followed. Subfolder and WriteFile read native_ directly, so they need an
 * open folder.
 */
#include "io/output_folder.h"

#include "io/posix/posix_failure.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle::io {

struct OutputFolder::Native {
    Descriptor folder;
};

namespace {

// Wording for refusals that no errno value describes.
constexpr const char* kSymbolicLink = "Is a symbolic link";
constexpr const char* kNotRegular = "Not a regular file";

// Why whatever stands at a name is not written into or over.
Failure StandingInTheWay(mode_t mode) {
    if (S_ISLNK(mode))
        return Failure{FailureKind::IsLink, kSymbolicLink};
    if (S_ISDIR(mode))
        return FailureOf(EISDIR);
    // Callers pass only modes that are not regular files, so what reaches here is a FIFO, a device
    // or a socket.
    return Failure{FailureKind::NotRegular, kNotRegular};
}

} // namespace

OutputFolder::OutputFolder(std::unique_ptr<Native> native) : native_(std::move(native)) {}
OutputFolder::OutputFolder(OutputFolder&& other) noexcept = default;
OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept = default;
OutputFolder::~OutputFolder() = default;

OutputFolder OutputFolder::Open(const std::string& path, bool makeMissing, Failure& failure) {
    // An empty path is reported as not found rather than passed to open.
    if (path.empty()) {
        failure = FailureOf(ENOENT);
        return OutputFolder(nullptr);
    }
    Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Only a missing folder is made; any other open error, or makeMissing false, falls through
    // with errno from that open.
    if (!folder.IsOpen() && errno == ENOENT && makeMissing) {
        std::error_code error;
        // create_directories reports no error when the folder exists by now, so a folder made
        // meanwhile by someone else is simply opened.
        std::filesystem::create_directories(path, error);
        if (error) {
            failure = FailureOf(error.value());
            return OutputFolder(nullptr);
        }
        folder = Descriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder.IsOpen()) {
        failure = FailureOf(errno);
        return OutputFolder(nullptr);
    }
    return OutputFolder(std::make_unique<Native>(Native{std::move(folder)}));
}

OutputFolder OutputFolder::Subfolder(const std::string& name, Failure& failure) const {
    const int parent = native_->folder.Get();
    // Checked before mkdirat, so ".", ".." or "a/b" never reach outside this folder.
    if (!IsOneComponent(name)) {
        failure = FailureOf(EINVAL);
        return OutputFolder(nullptr);
    }
    // EEXIST is no failure: whatever already stands there, perhaps a file or a link, is examined
    // next.
    if (mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
        failure = FailureOf(errno);
        return OutputFolder(nullptr);
    }
    struct stat info {};
    // The link itself is examined, not what it points at, so a link to a folder is still seen as a
    // link.
    if (fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        failure = FailureOf(errno);
        return OutputFolder(nullptr);
    }
    if (!S_ISDIR(info.st_mode)) {
        // A link gets its own IsLink message; any other non-folder becomes ENOTDIR, reported as
        // NotFolder.
        failure = S_ISLNK(info.st_mode) ? StandingInTheWay(info.st_mode) : FailureOf(ENOTDIR);
        return OutputFolder(nullptr);
    }
    // Checked again as it is opened: a link put there since is not followed.
    Descriptor folder(
        openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen()) {
        // O_NOFOLLOW fails with ELOOP at a link, which is reported like the link check above.
        failure = errno == ELOOP ? Failure{FailureKind::IsLink, kSymbolicLink} : FailureOf(errno);
        return OutputFolder(nullptr);
    }
    return OutputFolder(std::make_unique<Native>(Native{std::move(folder)}));
}

std::optional<WriteFailure> OutputFolder::WriteFile(const std::string& name,
                                                    std::span<const uint8_t> bytes,
                                                    bool durable) const {
    using Step = WriteFailure::Step;
    const int parent = native_->folder.Get();
    // An empty name is reported as not found, any other bad name as invalid.
    if (!IsOneComponent(name))
        return WriteFailure::At(Step::Create, FailureOf(name.empty() ? ENOENT : EINVAL));

    struct stat existing {};
    bool replacing = false;
    // Only ENOENT, an absent name, lets the write go on with nothing to replace; any other fstatat
    // error stops it.
    if (fstatat(parent, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode))
            return WriteFailure::At(Step::Create, StandingInTheWay(existing.st_mode));
        // A rename asks only the folder's permission: the file's own must
        // allow writing too, or a read-only file or another user's would be
        // replaced. Opened without truncating, and closed at once.
        const Descriptor probe(openat(parent, name.c_str(),
                                      O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        // A file the user may not write fails here, before any temporary file exists.
        if (!probe.IsOpen())
            return WriteFailure::At(Step::Create, FailureOf(errno));
        // The existing mode is copied onto the new file once its bytes are written.
        replacing = true;
    } else if (errno != ENOENT) {
        return WriteFailure::At(Step::Create, FailureOf(errno));
    }

    std::string temporary;
    Descriptor file;
    // O_EXCL makes a fresh file or fails; it never opens what is there.
    for (int attempt = 0; !file.IsOpen() && attempt < 100; ++attempt) {
        temporary = TemporaryName();
        file = Descriptor(openat(parent, temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.IsOpen() && errno != EEXIST)
            return WriteFailure::At(Step::Create, FailureOf(errno));
    }
    // All 100 names were taken, reported as Exists.
    if (!file.IsOpen())
        return WriteFailure::At(Step::Create, FailureOf(EEXIST));

    // Each later step runs only while error is 0, so error keeps the first failure.
    int error = WriteAll(file.Get(), bytes);
    if (error == 0 && replacing)
        // Best effort, as a copy would: the owner, ACLs and extended
        // attributes are not carried over.
        fchmod(file.Get(), existing.st_mode & 0777);
    if (error == 0 && durable && fsync(file.Get()) != 0)
        error = errno;
    // The close runs even after a failure, and its error counts only when nothing failed before
    // it.
    const int closeError = file.Close();
    if (error == 0)
        error = closeError;
    if (error != 0) {
        // Removing the temporary file leaves nothing of the attempt behind.
        unlinkat(parent, temporary.c_str(), 0);
        return WriteFailure::At(Step::Write, FailureOf(error));
    }
    // Within one folder renameat replaces the name atomically: it holds the old file or the whole
    // new one.
    if (renameat(parent, temporary.c_str(), parent, name.c_str()) != 0) {
        // errno is saved first, since unlinkat may change it.
        error = errno;
        unlinkat(parent, temporary.c_str(), 0);
        return WriteFailure::At(Step::Replace, FailureOf(error));
    }
    return std::nullopt;
}

} // namespace brindle::io
