/*
 * Writes containers that are costly to read straight as bytes. A 64-byte head carries the type
 * count at bytes 24–25. Each type gets a 64-byte record with its declared entry count at bytes 8–9
 * and its name from byte 32. A tagged string table follows, then a body of one unit repeated many
 * times. WriteHostileCases names the four cases, writes each file only when it is missing, and
 * returns them in a fixed order with the big-entry case last. Quick runs use a file prefix of
 * their own, so they never share files with full runs.
 */
#include "bench/hostile_containers.h"

#include "testing/xom_builder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace brindle::bench {
namespace {

// One type record: its name and declared entry count. The count is 16-bit, so ManyTypes splits
// larger totals over several types.
struct TypeDecl {
    std::string name;
    uint16_t entries;
};

// Little-endian, low byte first: 0x1234 is appended as 0x34 then 0x12.
void PutU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// Two 16-bit halves, low half first, which gives a little-endian 32-bit value.
void PutU32(std::string& out, uint32_t value) {
    PutU16(out, static_cast<uint16_t>(value));
    PutU16(out, static_cast<uint16_t>(value >> 16));
}

// Header, type records and a string table whose strings 67 ("C") and 82
// ("R") are run-on texts of 1,500 bytes, the two that back-to-back entry
// tags name as their indexes; then the entries, written by body.
void WriteContainer(const std::filesystem::path& path, const std::vector<TypeDecl>& types,
                    const std::function<void(std::ofstream&)>& body) {
    // The head is all zeros apart from the type count, which is little-endian at bytes 24–25.
    std::string head(64, '\0');
    head[24] = static_cast<char>(types.size() & 0xFF);
    head[25] = static_cast<char>(types.size() >> 8);
    for (const TypeDecl& type : types) {
        std::string record(64, '\0');
        record[8] = static_cast<char>(type.entries & 0xFF);
        record[9] = static_cast<char>(type.entries >> 8);
        // At most 31 name bytes are copied into bytes 32–62, so byte 63 stays zero and every name
        // ends inside its record.
        std::memcpy(record.data() + 32, type.name.data(), std::min<size_t>(type.name.size(), 31));
        head += record;
    }
    // Sixteen zero bytes and the tag come before the string count.
    head += std::string(16, '\0') + "STRS";
    std::vector<std::string> strings(100);
    for (size_t j = 0; j < strings.size(); ++j)
        strings[j] = fixture::Numbered("s", j);
    strings[67] = std::string(1500, 'N');
    strings[82] = std::string(1500, 'V');
    std::string data;
    std::vector<uint32_t> offsets;
    // Each offset is where its string starts in data. Every string is followed by a NUL, so after
    // a 3-byte first string the second starts at offset 4.
    for (const std::string& text : strings) {
        offsets.push_back(static_cast<uint32_t>(data.size()));
        data += text;
        data += '\0';
    }
    // Written in this order: the count, the total length of data, one offset per string, then the
    // bytes themselves.
    PutU32(head, static_cast<uint32_t>(strings.size()));
    PutU32(head, static_cast<uint32_t>(data.size()));
    for (uint32_t offset : offsets)
        PutU32(head, offset);
    head += data;

    // trunc drops any longer tail left by an older file at this path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    body(out);
    // This is checked once, after body, because a stream's failure state is sticky: a failed write
    // in either the head or the body is reported here.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Builds a block of whole units of at least 1 MiB and writes only as many units per call as are
// still due. For "CTNR" the block holds 262,144 units, so 4,000 repeats take one 16,000-byte
// write. unit must not be empty, or the block never grows.
void Repeat(std::ofstream& out, const std::string& unit, uint64_t times) {
    std::string block;
    while (block.size() < (1u << 20))
        block += unit;
    const uint64_t perBlock = block.size() / unit.size();
    for (uint64_t left = times; left > 0;) {
        const uint64_t now = std::min(left, perBlock);
        out.write(block.data(), static_cast<std::streamsize>(now * unit.size()));
        left -= now;
    }
}

// Splits a total over types of at most 65,535 entries each. For example, 100,000 becomes XMesh0
// with 65,535 and XMesh1 with 34,465. A total of zero gives no types.
std::vector<TypeDecl> ManyTypes(const std::string& name, uint64_t entries) {
    std::vector<TypeDecl> types;
    for (uint64_t left = entries; left > 0;) {
        const auto now = static_cast<uint16_t>(std::min<uint64_t>(left, 65535));
        types.push_back({name + std::to_string(types.size()), now});
        left -= now;
    }
    return types;
}

} // namespace

std::vector<HostileCase> WriteHostileCases(const std::filesystem::path& folder, bool quick) {
    std::filesystem::create_directories(folder);
    std::vector<HostileCase> cases;
    const std::string prefix = quick ? "quick-" : "";
    // Records the case even when its file already existed; only the writing is skipped.
    auto make = [&](std::string name, const std::string& fileName,
                    const std::vector<TypeDecl>& types,
                    const std::function<void(std::ofstream&)>& body, int64_t bigEntry = -1) {
        const auto path = folder / (prefix + fileName);
        if (!std::filesystem::exists(path))
            WriteContainer(path, types, body);
        cases.push_back({std::move(name), path, bigEntry});
    };

    // Every entry a string detail whose name and value run on for 1,500
    // bytes (cut at 1,024): two kilobytes of label from four bytes of file.
    const uint16_t details = quick ? 4000 : 65535;
    make(std::to_string(details) + " back-to-back run-on string details", "strings.xom",
         {{"XStringResourceDetails", details}},
         [&](std::ofstream& out) { Repeat(out, "CTNR", details); });

    // Millions of four-byte entries that all name one run-on string.
    const uint64_t generic = quick ? 100000 : 4200000;
    make(std::to_string(generic) + " back-to-back entries naming one run-on string", "generic.xom",
         ManyTypes("XMesh", generic), [&](std::ofstream& out) { Repeat(out, "CTNR", generic); });

    // Types that declare far more entries than the file holds.
    const uint64_t kilobyteEntries = quick ? 8192 : 262144;
    // One hundred types at 65,535 each declare 6,553,500 entries, the "6.5M" in the name, while
    // the body holds only 262,144 entries (8,192 in quick mode).
    std::vector<TypeDecl> greedy;
    for (int t = 0; t < 100; ++t)
        greedy.push_back({"XGreedy" + std::to_string(t), 65535});
    make(std::to_string(kilobyteEntries) + " entries of 1 KiB under types declaring 6.5M",
         "declared.xom", greedy, [&](std::ofstream& out) {
             // Each entry is the tag followed by 1,020 bytes of 0x11, making exactly 1 KiB.
             std::string entry = "CTNR";
             entry.resize(1024, '\x11');
             Repeat(out, entry, kilobyteEntries);
         });

    // One entry of 200 MB.
    const uint64_t bigBytes = quick ? (8u << 20) : 200000000u;
    // bigBytes / 1,000,000 gives "200" for full runs and "8" for quick runs, where 8 << 20 is
    // 8,388,608.
    make(
        "one entry of " + std::to_string(bigBytes / 1000000) + " MB", "big-entry.xom",
        {{"XBlob", 1}},
        [&](std::ofstream& out) {
            // After the 8 header bytes, the 4-byte pattern is repeated bigBytes / 4 times, which
            // is 50,000,000 times in full mode. Node 1 is the case's node to show and save.
            out.write("CTNR\1\1\1\x01", 8);
            Repeat(out, std::string("\x5A\xA5\x0F\xF0", 4), bigBytes / 4);
        },
        1);
    return cases;
}

} // namespace brindle::bench
