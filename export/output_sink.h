#pragma once
// Where extraction puts what it writes: folders made by name in one root and
// files written by name into them. What is written is decided by the
// extraction; where it lands, and what can go wrong there, by the sink. A
// failure comes back as a kind and a reason, as from the disk.

#include "io/failure.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace brindle {

class OutputSink {
public:
    class Folder {
    public:
        virtual ~Folder() = default;
        // Creates the file name (one component, UTF-8) or replaces the file
        // there with exactly bytes; on a failure nothing of the attempt
        // remains.
        virtual std::optional<io::WriteFailure> WriteFile(const std::string& name,
                                                          std::span<const uint8_t> bytes) = 0;
    };

    virtual ~OutputSink() = default;

    // The root as messages name it: a path there reads root/folder/file.
    virtual const std::string& Root() const = 0;

    // The folder name (one component, UTF-8) in the root, made when missing
    // and reused when there; nullptr, with failure set, when it cannot be.
    virtual std::unique_ptr<Folder> MakeFolder(const std::string& name, io::Failure& failure) = 0;
};

} // namespace brindle
