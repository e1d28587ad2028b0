#pragma once
// Extraction onto the disk, into one folder and the type folders inside it.
// Everything is made relative to that open folder without following a link,
// so nothing lands outside it; a file is written under a temporary name and
// renamed into place.

#include "export/output_sink.h"
#include "io/output_folder.h"

#include <memory>
#include <string>

namespace brindle {

class FolderSink final : public OutputSink {
public:
    // The folder at dir as the user named it (links on the way included),
    // made with any missing folders above it; nullptr, with failure set,
    // when it cannot be opened or made.
    static std::unique_ptr<FolderSink> Open(const std::string& dir, io::Failure& failure);

    const std::string& Root() const override { return dir_; }
    // Only a real folder is used: a link, a file or anything else at name is
    // refused.
    std::unique_ptr<Folder> MakeFolder(const std::string& name, io::Failure& failure) override;

private:
    FolderSink(std::string dir, io::OutputFolder root)
        : dir_(std::move(dir)), root_(std::move(root)) {}

    std::string dir_;
    io::OutputFolder root_;
};

} // namespace brindle
