#pragma once
// Files written into an open folder. Every name is resolved relative to the
// folder itself and no link at a name is ever followed, so neither a planted
// link nor a rename higher up the path can send a write elsewhere. A file is
// written under a hidden temporary name and renamed into place: whatever
// happens, its name holds either the old file or the whole new one.

#include "io/failure.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindle::io {

// The hidden names files are written under before they are renamed into
// place; a run that is killed can leave one behind.
inline constexpr std::string_view kTemporaryPrefix = ".brindle-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

class OutputFolder {
public:
    OutputFolder(OutputFolder&& other) noexcept;
    OutputFolder& operator=(OutputFolder&& other) noexcept;
    ~OutputFolder();

    // The folder at path (UTF-8) as the user named it, links on the way
    // included; with makeMissing, it and any missing folders above it are
    // made first.
    static OutputFolder Open(const std::string& path, bool makeMissing, Failure& failure);

    // The folder name (one component, UTF-8) inside this one, made when
    // missing. Only a real folder is used: a link, a file or anything else
    // there is refused.
    OutputFolder Subfolder(const std::string& name, Failure& failure) const;

    // Creates name or replaces the regular file there (keeping its
    // permissions) with exactly bytes. A link, a folder, a FIFO, a device or
    // anything else standing at name is refused and left as it is, and so is
    // a file the user may not write. With durable, the bytes reach the disk
    // before the rename. On a failure nothing of the attempt remains.
    std::optional<WriteFailure> WriteFile(const std::string& name, std::span<const uint8_t> bytes,
                                          bool durable) const;

    bool IsOpen() const { return native_ != nullptr; }

    struct Native;

private:
    explicit OutputFolder(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

// A fresh name of the temporary-file pattern.
std::string TemporaryName();

// Whether name is one path component that stays inside the folder it is
// resolved in: not empty, no folder separator, not "." or "..".
bool IsOneComponent(std::string_view name);

} // namespace brindle::io
