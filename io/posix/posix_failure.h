#pragma once
// errno values as the seam reports them.

#include "io/failure.h"

#include <cstdint>
#include <span>

namespace brindle::io {

Failure FailureOf(int error);

// Writes all of bytes to an open descriptor, retrying short and interrupted
// writes; 0 or the errno value of the write that failed.
int WriteAll(int fd, std::span<const uint8_t> bytes);

// Owns a descriptor and closes it.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes it now: the last place a delayed write error shows. 0 or the
    // errno value.
    int Close();

private:
    int fd_;
};

} // namespace brindle::io
