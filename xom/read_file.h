#pragma once

#include "base/byte_block.h"
#include "io/input_file.h"

#include <cstdint>
#include <span>
#include <string>

namespace brindle {

// The whole file followed by one zero byte. Throws AppError naming the path
// and the system's reason when the file cannot be opened or read, is not a
// regular file (a FIFO, a device, a socket: refused before anything waits
// on it), or is 2 GiB or larger.
ByteBlock ReadWholeFile(const std::string& path);

// The same file read from its start, as far as its reader needs: refused,
// and its failures reported, as ReadWholeFile refuses and reports them.
class FileStream {
public:
    explicit FileStream(const std::string& path);
    int64_t Size() const { return file_.Size(); }
    // Fills into with the file's next bytes; throws AppError when they
    // cannot be read or the file ends first.
    void Read(std::span<uint8_t> into);

private:
    std::string path_;
    io::InputFile file_;
};

// The same block for bytes already in memory.
ByteBlock FileBufferOf(std::span<const uint8_t> bytes);

} // namespace brindle
