/*
 * Gives each run one random libsodium key and reduces the keyed short hash of any text to a 64-bit
 * number; the key is made on the first call, and every later call reuses it.
 */
#include "base/keyed_hash.h"

#include <sodium.h>

#include <array>
#include <new>

namespace brindle {
namespace {

using Key = std::array<unsigned char, crypto_shorthash_KEYBYTES>;

Key MakeKey() {
    if (sodium_init() < 0)
        throw std::bad_alloc(); // no source of randomness: nothing can run safely
    Key key;
    randombytes_buf(key.data(), key.size());
    return key;
}

} // namespace

uint64_t KeyedHash(std::string_view bytes) {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const Key key = MakeKey();
    std::array<unsigned char, crypto_shorthash_BYTES> out;
    crypto_shorthash(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                     key.data());
    uint64_t hash = 0;
    // Byte i fills bits 8i to 8i+7, so out[0] is the lowest byte and the value does not depend on
    // the machine's byte order.
    for (size_t i = 0; i < out.size(); ++i)
        hash |= uint64_t{out[i]} << (8 * i);
    return hash;
}

} // namespace brindle
