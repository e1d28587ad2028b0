// Containers built to cost their reader as much as the format allows, each
// command run as its own process with its address space capped at the
// memory it may take: 64 MiB + 2 x the file + 48 bytes per tree node. What
// does not fit is a message and status 1, never an abort.
#include "testing/child_process.h"
#include "testing/xom_builder.h"
#include "tests/fixture/opened_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;

// Runs brindle-cli with words, stdout to outFile (or discarded), its
// address space capped at capBytes.
fixture::ChildResult RunCapped(const std::vector<std::string>& words, uint64_t capBytes,
                               const std::optional<std::filesystem::path>& outFile = {}) {
    fixture::ChildRun run(BRINDLE_CLI, words);
    run.out =
        outFile ? fixture::ChildOutput::File(outFile->string()) : fixture::ChildOutput::Discard();
    run.memoryLimit = capBytes;
    return fixture::RunChild(run);
}

size_t LinesIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    size_t lines = 0;
    std::string line;
    while (std::getline(in, line))
        ++lines;
    return lines;
}

class HostileContainers : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer reserves more address space than any cap allows";
#endif
    }
    fixture::TempDir dir_;
};

TEST_F(HostileContainers, AFileLargerThanMemoryAllowsIsAMessage) {
    if (!fixture::MemoryLimitsHold())
        GTEST_SKIP() << "this system does not hold a child to a memory limit";
    // A sparse file: large, but nothing on disk.
    const auto big = dir_ / "big.xom";
    { std::ofstream(big).close(); }
    std::filesystem::resize_file(big, 400u << 20);
    for (const char* command : {"status", "tree", "details"}) {
        SCOPED_TRACE(command);
        const fixture::ChildResult run = RunCapped({command, big.string()}, 256u << 20);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("ut of memory"), std::string::npos) << run.err;
    }
}

TEST_F(HostileContainers, AnEntryShowsAndSavesWithinTwiceItsFile) {
    // One entry of 48 MiB: its hex dump alone would be 192 MiB of text.
    Bytes data(size_t{48} << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 % 251);
    fixture::XomBuilder xom;
    xom.Strings({"", "big"}).Type("XBlob", 1).Entry(fixture::GenericEntry(1, data));
    const auto file = dir_ / "one.xom";
    fixture::WriteFile(file, xom.Build());
    const uint64_t cap = (uint64_t{64} << 20) + 2 * std::filesystem::file_size(file);
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"show", file.string(), "1"},
             {"save-bin", file.string(), "1", (dir_ / "out.bin").string()}}) {
        SCOPED_TRACE(words[0]);
        const fixture::ChildResult run = RunCapped(words, cap);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
    }
    // The file's last entry: every byte after its tag, the record's four
    // leading bytes included.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "out.bin"), data.size() + 4);
}

// Back-to-back entry tags: each entry is its four-byte tag, and its first
// index reads the next tag's "R" (82), its second the "C" after it (67).
Bytes BackToBack(std::vector<std::pair<std::string, uint16_t>> types, size_t entries) {
    std::vector<std::string> strings(100);
    for (size_t j = 0; j < strings.size(); ++j)
        strings[j] = fixture::Numbered("s", j);
    // Cut at 1,024 bytes when read.
    strings[67] = std::string(1500, 'N');
    strings[82] = std::string(1500, 'V');
    fixture::XomBuilder xom;
    xom.Strings(strings);
    for (const auto& [name, count] : types)
        xom.Type(name, count);
    Bytes tags;
    for (size_t i = 0; i < entries; ++i)
        tags.insert(tags.end(), {'C', 'T', 'N', 'R'});
    return xom.Raw(tags).Build();
}

struct HostileCase {
    const char* name;
    Bytes bytes;
    std::vector<std::string> command; // FILE follows the command's name
    size_t lines;                     // printed on stdout
};

TEST_F(HostileContainers, RunWithinTheirBound) {
    std::vector<std::pair<std::string, uint16_t>> manyTypes;
    for (int t = 0; t < 4; ++t)
        manyTypes.emplace_back("XMesh" + std::to_string(t), 50000);
    fixture::XomBuilder declared;
    declared.Strings({"", "e"});
    for (int t = 0; t < 100; ++t)
        declared.Type("XGreedy" + std::to_string(t), 65535);
    for (int e = 0; e < 5000; ++e)
        declared.Entry(fixture::GenericEntry(1, Bytes(60, 0x11)));

    const std::vector<HostileCase> cases = {
        // Two kilobytes of detail line from every four bytes of file.
        {"run-on string details: details",
         BackToBack({{"XStringResourceDetails", 8000}}, 8000),
         {"details"},
         8000},
        {"run-on string details: tree",
         BackToBack({{"XStringResourceDetails", 8000}}, 8000),
         {"tree"},
         8001},
        // A kilobyte of label from every four bytes of file.
        {"entries naming one run-on string: status", BackToBack(manyTypes, 200000), {"status"}, 3},
        {"entries naming one run-on string: tree",
         BackToBack(manyTypes, 40000),
         {"tree"},
         40000 + 4},
        // 6.5 million entries declared, 5,000 held.
        {"types declaring far more than the file holds: status", declared.Build(), {"status"}, 3},
        {"types declaring far more than the file holds: tree",
         declared.Build(),
         {"tree"},
         5000 + 100},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir_ / "hostile.xom";
        fixture::WriteFile(file, c.bytes);
        fixture::OpenedContainer opened(c.bytes);
        const int64_t nodes = opened.window.Tree().NodeCount();
        // The index holds the slots the walk reached, not what was declared.
        EXPECT_LE(opened.state.EntryIndex.size(), static_cast<size_t>(nodes));
        const uint64_t cap =
            (uint64_t{64} << 20) + 2 * c.bytes.size() + 48 * static_cast<uint64_t>(nodes);
        std::vector<std::string> words = c.command;
        words.insert(words.begin() + 1, file.string());
        const fixture::ChildResult run = RunCapped(words, cap, dir_ / "out.txt");
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(LinesIn(dir_ / "out.txt"), c.lines);
    }
}

} // namespace
} // namespace brindle
