#include "xom/read_file.h"

#include "base/app_error.h"
#include "io/input_file.h"

#include <cstdint>
#include <cstring>

namespace brindle {
namespace {

constexpr int64_t kSizeLimit = int64_t{1} << 31; // sizes are signed 32-bit

[[noreturn]] void Fail(const char* what, const std::string& path, const std::string& reason) {
    throw AppError(std::string(what) + " file \"" + path + "\". " + reason);
}

} // namespace

ByteBlock ReadWholeFile(const std::string& path) {
    io::Failure failure;
    io::InputFile file = io::InputFile::Open(path, failure);
    if (!file.IsOpen())
        Fail("Cannot open", path, failure.reason);
    const int64_t size = file.Size();
    if (size >= kSizeLimit)
        Fail("Cannot open", path, "The file is 2 GiB or larger");

    ByteBlock block = ByteBlock::Uninitialized(static_cast<size_t>(size) + 1);
    const io::InputFile::ReadResult read = file.Read({block.data(), static_cast<size_t>(size)});
    if (read.failure)
        Fail("Cannot read", path, read.failure->reason);
    if (read.bytes != static_cast<size_t>(size))
        Fail("Cannot read", path, "The file changed while it was read");
    block.data()[size] = 0;
    return block;
}

ByteBlock FileBufferOf(std::span<const uint8_t> bytes) {
    if (bytes.size() >= static_cast<uint64_t>(kSizeLimit))
        throw AppError("The container is 2 GiB or larger");
    ByteBlock block = ByteBlock::Uninitialized(bytes.size() + 1);
    if (!bytes.empty())
        std::memcpy(block.data(), bytes.data(), bytes.size());
    block.data()[bytes.size()] = 0;
    return block;
}

} // namespace brindle
