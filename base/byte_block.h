#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace brindle {

// Bytes shared between copies, such as the opened file followed by one zero
// byte: what shows the file's texts (tree labels, the text view) keeps them
// alive for as long as it shows them. Not zero-filled when made: a
// whole-file read overwrites it at once, and big files would pay twice.
class ByteBlock {
public:
    ByteBlock() = default;
    static ByteBlock Uninitialized(size_t size) {
        ByteBlock block;
        block.data_ = std::shared_ptr<uint8_t[]>(new uint8_t[size]);
        block.size_ = size;
        return block;
    }
    static ByteBlock CopyOf(std::span<const uint8_t> bytes) {
        ByteBlock block = Uninitialized(bytes.size());
        if (!bytes.empty())
            std::memcpy(block.data(), bytes.data(), bytes.size());
        return block;
    }

    uint8_t* data() { return data_.get(); }
    const uint8_t* data() const { return data_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<const uint8_t> bytes() const { return {data_.get(), size_}; }

private:
    std::shared_ptr<uint8_t[]> data_;
    size_t size_ = 0;
};

} // namespace brindle
