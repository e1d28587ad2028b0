#include "export/folder_sink.h"

namespace brindle {
namespace {

class DiskFolder final : public OutputSink::Folder {
public:
    explicit DiskFolder(io::OutputFolder folder) : folder_(std::move(folder)) {}

    // Anything but a regular file at name (a link, a folder, a FIFO) is
    // refused and left as it is.
    std::optional<io::WriteFailure> WriteFile(const std::string& name,
                                              std::span<const uint8_t> bytes) override {
        return folder_.WriteFile(name, bytes, false);
    }

private:
    io::OutputFolder folder_;
};

} // namespace

std::unique_ptr<FolderSink> FolderSink::Open(const std::string& dir, io::Failure& failure) {
    io::OutputFolder root = io::OutputFolder::Open(dir, true, failure);
    if (!root.IsOpen())
        return nullptr;
    return std::unique_ptr<FolderSink>(new FolderSink(dir, std::move(root)));
}

std::unique_ptr<OutputSink::Folder> FolderSink::MakeFolder(const std::string& name,
                                                           io::Failure& failure) {
    io::OutputFolder folder = root_.Subfolder(name, failure);
    if (!folder.IsOpen())
        return nullptr;
    return std::make_unique<DiskFolder>(std::move(folder));
}

} // namespace brindle
