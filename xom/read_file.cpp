/*
 * Reads a container file whole into a block ending in one extra zero byte, or copies bytes already
 * in memory into the same shape. Opening goes through OpenRegularFile, which refuses files of 2
 * GiB or more. FileStream keeps the path so that each read failure names it, and every failure is
 * raised as AppError.
 */
#include "xom/read_file.h"

#include "base/app_error.h"

#include <cstdint>
#include <cstring>

namespace brindle {
namespace {

// A size of 2^31 or more would not fit the signed 32-bit FileSize that the buffer's length
// becomes.
constexpr int64_t kSizeLimit = int64_t{1} << 31; // sizes are signed 32-bit

[[noreturn]] void Fail(const char* what, const std::string& path, const std::string& reason) {
    throw AppError(std::string(what) + " file \"" + path + "\". " + reason);
}

io::InputFile OpenRegularFile(const std::string& path) {
    io::Failure failure;
    io::InputFile file = io::InputFile::Open(path, failure);
    if (!file.IsOpen())
        Fail("Cannot open", path, failure.reason);
    if (file.Size() >= kSizeLimit)
        Fail("Cannot open", path, "The file is 2 GiB or larger");
    return file;
}

} // namespace

FileStream::FileStream(const std::string& path) : path_(path), file_(OpenRegularFile(path)) {}

void FileStream::Read(std::span<uint8_t> into) {
    const io::InputFile::ReadResult read = file_.Read(into);
    if (read.failure)
        Fail("Cannot read", path_, read.failure->reason);
    // A short read with no reported failure is also refused, for example when the file shrank
    // after its size was taken.
    if (read.bytes != into.size())
        Fail("Cannot read", path_, "The file changed while it was read");
}

ByteBlock ReadWholeFile(const std::string& path) {
    FileStream file(path);
    const auto size = static_cast<size_t>(file.Size());
    ByteBlock block = ByteBlock::Uninitialized(size + 1);
    file.Read({block.data(), size});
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
