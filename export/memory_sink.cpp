#include "export/memory_sink.h"

namespace brindle {
namespace {

class MemoryFolder final : public OutputSink::Folder {
public:
    explicit MemoryFolder(MemorySink::Files& files) : files_(files) {}

    std::optional<io::WriteFailure> WriteFile(const std::string& name,
                                              std::span<const uint8_t> bytes) override {
        files_[name].assign(bytes.begin(), bytes.end());
        return std::nullopt;
    }

private:
    MemorySink::Files& files_;
};

} // namespace

std::unique_ptr<OutputSink::Folder> MemorySink::MakeFolder(const std::string& name, io::Failure&) {
    // Map nodes stay where they are, so a folder handed out stays valid as
    // others are made.
    return std::make_unique<MemoryFolder>(folders_[name]);
}

} // namespace brindle
