#pragma once
// Files written into an open folder. Every name is resolved relative to the
// folder's descriptor and no link at a name is ever followed, so neither a
// planted link nor a rename higher up the path can send a write elsewhere.
// A file is written under a hidden temporary name and renamed into place:
// whatever happens, its name holds either the old file or the whole new one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindle {

// The hidden names files are written under before they are renamed into
// place; a run that is killed can leave one behind.
inline constexpr std::string_view kTemporaryPrefix = ".brindle-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

// What went wrong, for a message: the errno value of the call that failed
// (0 when something stood in the way) and the reason in words.
struct OutputFailure {
    int error = 0;
    std::string reason;
};

class OutputFolder {
public:
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    OutputFolder(OutputFolder&& other) noexcept;
    OutputFolder& operator=(OutputFolder&& other) noexcept;
    ~OutputFolder();

    // The folder at path as the user named it, links on the way included;
    // with makeMissing, it and any missing folders above it are made first.
    static OutputFolder Open(const std::string& path, bool makeMissing, OutputFailure& failure);

    // The folder name inside this one, made when missing. Only a real
    // folder is used: a link, a file or anything else there is refused.
    OutputFolder Subfolder(const std::string& name, OutputFailure& failure) const;

    enum class Step { Create, Write, Replace };
    struct WriteFailure : OutputFailure {
        Step step = Step::Create;
    };

    // Creates name or replaces the regular file there (keeping its
    // permissions) with exactly bytes. A link, a folder, a FIFO, a device or
    // anything else standing at name is refused and left as it is. With
    // durable, the bytes reach the disk before the rename. On a failure
    // nothing of the attempt remains.
    std::optional<WriteFailure> WriteFile(const std::string& name, std::span<const uint8_t> bytes,
                                          bool durable) const;

    bool IsOpen() const { return fd_ >= 0; }

private:
    explicit OutputFolder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Writes all of bytes to an open descriptor, retrying short and interrupted
// writes; 0 or the errno value of the write that failed.
int WriteAll(int fd, std::span<const uint8_t> bytes);

} // namespace brindle
