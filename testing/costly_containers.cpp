/*
 * Builds pairs of costly and plain containers through XomBuilder for tests and benchmarks.
 * CollidingNames runs libstdc++'s 64-bit string hash backwards: each 16-byte name keeps its first
 * eight bytes and gets last eight bytes solved so that the state after the second block equals one
 * fixed target. The other builders pack those names, one shared pixel block, long labels or a
 * leading picture into containers.
 */
#include "testing/costly_containers.h"

#include <cstdint>
#include <cstring>

namespace brindle::fixture {
namespace {

// libstdc++'s _Hash_bytes for a 64-bit size_t: per eight bytes k, hash =
// (hash ^ Mix(k)) * kMul.
constexpr uint64_t kMul = (uint64_t{0xc6a4a793} << 32) + 0x5bd1e995;

uint64_t ShiftMix(uint64_t v) {
    return v ^ (v >> 47); // its own inverse: 2 x 47 > 64
}

// Both steps can be undone: a product with the odd kMul is undone by its inverse, and ShiftMix is
// undone by ShiftMix.
uint64_t Mix(uint64_t k) {
    return ShiftMix(k * kMul) * kMul;
}

// Holds only for odd input. x = odd already has its low 3 bits right, since odd * odd ≡ 1 mod 8,
// and six doublings (3 to 96 bits) pass 64.
uint64_t Inverse(uint64_t odd) {
    uint64_t x = odd; // Newton's iteration doubles the good bits each time
    for (int i = 0; i < 6; ++i)
        x *= 2 - odd * x;
    return x;
}

// Reads in this machine's byte order; at + 8 must not pass bytes.size().
uint64_t Load(const std::string& bytes, size_t at) {
    uint64_t value = 0;
    std::memcpy(&value, bytes.data() + at, 8);
    return value;
}

bool HasZeroByte(uint64_t value) {
    for (int i = 0; i < 8; ++i)
        if (((value >> (8 * i)) & 0xFF) == 0)
            return true;
    return false;
}

std::string Unique16(size_t i) {
    std::string name = Numbered("T", i);
    name.resize(16, '_');
    return name;
}

} // namespace

std::vector<std::string> CollidingNames(size_t count) {
    constexpr uint64_t kSeed = 0xc70f6907;
    const uint64_t mulInverse = Inverse(kMul);
    // The hash starts from seed ^ (length * kMul), and every name is 16 bytes, so all names share
    // this start.
    const uint64_t start = kSeed ^ (16 * kMul);
    // Every name ends the second block in this state.
    const uint64_t target = 0x0123456789ABCDEF;
    std::vector<std::string> names;
    for (size_t i = 0; names.size() < count; ++i) {
        std::string name = Unique16(i);
        const uint64_t afterFirst = (start ^ Mix(Load(name, 0))) * kMul;
        // From (afterFirst ^ Mix(second)) * kMul == target, Mix(second) must equal afterFirst ^
        // target * mulInverse.
        const uint64_t mixed = afterFirst ^ (target * mulInverse);
        // Undoes Mix: multiply by the inverse, apply ShiftMix (its own inverse), multiply by the
        // inverse again.
        const uint64_t second = ShiftMix(mixed * mulInverse) * mulInverse;
        // A solution holding a zero byte is dropped and the next i tried, so i can run past count.
        if (HasZeroByte(second))
            continue;
        std::memcpy(name.data() + 8, &second, 8);
        names.push_back(name);
    }
    return names;
}

namespace {

Bytes TypesNamed(const std::vector<std::string>& names) {
    XomBuilder xom;
    xom.Strings({"", "entry"});
    for (const std::string& name : names)
        xom.Type(name, 1);
    for (size_t i = 0; i < names.size(); ++i)
        xom.Entry(GenericEntry(1));
    return xom.Build();
}

} // namespace

CostlyPair FloodedTypeNames(size_t count) {
    std::vector<std::string> plain;
    for (size_t i = 0; i < count; ++i)
        plain.push_back(Unique16(i));
    return {TypesNamed(CollidingNames(count)), TypesNamed(plain)};
}

CostlyPair SharedPixelRecords(size_t count) {
    constexpr uint16_t kSide = 512;
    // 512 * 512 * 4 = 1,048,576 bytes, the pixels one 512 x 512 record of 32 bits declares.
    const Bytes block(size_t{kSide} * kSide * 4, 0x11);
    XomBuilder costly;
    costly.Strings({"", "p"}).Type("XImage", static_cast<uint16_t>(count));
    ImageSpec shared;
    shared.width = kSide;
    shared.height = kSide;
    for (size_t i = 0; i < count; ++i)
        costly.Entry(ImageEntry(shared));
    costly.Raw(block);

    XomBuilder plain;
    plain.Strings({"", "p"}).Type("XImage", static_cast<uint16_t>(count));
    ImageSpec own;
    own.width = 4;
    own.height = 4;
    own.pixels = PatternPixels(4, 4, 4);
    for (size_t i = 0; i < count; ++i)
        plain.Entry(ImageEntry(own));
    plain.Raw(block);
    return {costly.Build(), plain.Build()};
}

namespace {

Bytes EntriesNaming(const std::string& text, size_t count) {
    XomBuilder xom;
    xom.Strings({"", text}).Type("XMesh", static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i)
        xom.Entry(GenericEntry(1));
    return xom.Build();
}

} // namespace

CostlyPair LongLabels(size_t count) {
    std::string words;
    while (words.size() < 1000)
        words += "ab ";
    // Repeats of "ab " cut to exactly 1,000 bytes, as long as the run of 'a'.
    words.resize(1000);
    return {EntriesNaming(std::string(1000, 'a'), count), EntriesNaming(words, count)};
}

Bytes PictureFirst(int side, size_t bulkBytes) {
    constexpr size_t kPayload = 64 * 1024;
    // The + 1 keeps at least one entry; for example, bulkBytes of 1 MiB gives 16 + 1 = 17 entries
    // of 64 KiB.
    const size_t bulkEntries = bulkBytes / kPayload + 1;
    XomBuilder xom;
    xom.Strings({"", "picture.tga", "bulk"})
        .Type("XImage", 1)
        .Type("XMesh", static_cast<uint16_t>(bulkEntries));
    ImageSpec picture;
    picture.width = static_cast<uint16_t>(side);
    picture.height = static_cast<uint16_t>(side);
    picture.pixels = PatternPixels(side, side, 4);
    xom.Entry(ImageEntry(picture));
    for (size_t i = 0; i < bulkEntries; ++i)
        xom.Entry(GenericEntry(2, Bytes(kPayload, 0x5A)));
    return xom.Build();
}

} // namespace brindle::fixture
