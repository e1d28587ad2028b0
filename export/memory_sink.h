#pragma once
// Extraction kept in memory, for a caller with no disk to write on (a test,
// a page in a browser) or one that wants the files before deciding where
// they go. Names are taken as they come: one folder level, files inside.

#include "export/output_sink.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brindle {

class MemorySink final : public OutputSink {
public:
    using Files = std::map<std::string, std::vector<uint8_t>>;

    // root only names the sink in messages and listed paths.
    explicit MemorySink(std::string root = std::string()) : root_(std::move(root)) {}

    const std::string& Root() const override { return root_; }
    std::unique_ptr<Folder> MakeFolder(const std::string& name, io::Failure& failure) override;

    // Every folder made, with the files written into it, by name.
    const std::map<std::string, Files>& Folders() const { return folders_; }

private:
    std::string root_;
    std::map<std::string, Files> folders_;
};

} // namespace brindle
