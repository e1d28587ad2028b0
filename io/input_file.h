#pragma once
// A regular file opened for reading. Anything else at the path (a folder, a
// FIFO, a device, a socket) is refused before anything could wait on it.

#include "io/failure.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace brindle::io {

class InputFile {
public:
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    ~InputFile();

    // The file at path (UTF-8). On a failure the result is not open and
    // failure says why.
    static InputFile Open(const std::string& path, Failure& failure);

    bool IsOpen() const { return native_ != nullptr; }
    // The file's size when it was opened.
    int64_t Size() const { return size_; }

    // Reads the next bytes into `into`, as many as it holds unless the file
    // ends first; `bytes` says how many came.
    struct ReadResult {
        size_t bytes = 0;
        std::optional<Failure> failure;
    };
    ReadResult Read(std::span<uint8_t> into);

    struct Native;

private:
    InputFile(std::unique_ptr<Native> native, int64_t size);
    std::unique_ptr<Native> native_;
    int64_t size_ = 0;
};

} // namespace brindle::io
