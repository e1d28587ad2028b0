// extract and the open against hostile input: containers that would write
// far more than they hold, a disk that fills up, a run killed midway, and
// special files given as FILE.
#include "tests/cli/cli_process.h"
#include "tests/cli/run_cli.h"

#include "io/output_folder.h"
#include "testing/xom_builder.h"
#include "tests/fixture/platform_files.h"
#include "tests/fixture/small_disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace brindle::cli {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;
using fixture::XomBuilder;

// One type "Big" of count entries, each "e" with size bytes of a pattern
// that never spells the entry tag.
XomBuilder BigEntries(uint16_t count, size_t size) {
    XomBuilder xom;
    xom.Strings({"", "e"}).Type("Big", count);
    for (uint16_t k = 0; k < count; ++k) {
        Bytes payload(size);
        for (size_t i = 0; i < size; ++i)
            payload[i] = static_cast<uint8_t>((i * 7 + k) & 0x3F);
        xom.Entry(fixture::GenericEntry(1, payload));
    }
    return xom;
}

// Entry k's data bytes, as extract writes them to "e_(k).bin".
Bytes DataOf(const XomBuilder& xom, const Bytes& file, size_t k, size_t count) {
    const size_t end = k + 1 < count ? xom.EntryTag(k + 1) : file.size();
    return fixture::Slice(file, xom.EntryTag(k) + 4, end);
}

bool IsTemporary(const std::string& name) {
    return name.starts_with(io::kTemporaryPrefix) && name.ends_with(io::kTemporarySuffix);
}

class ExtractHostile : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const Bytes& bytes, const std::string& name = "c.xom") const {
        fixture::WriteFile(dir_ / name, bytes);
        return Path(name);
    }

    fixture::TempDir dir_;
};

TEST_F(ExtractHostile, RefusesBadArguments) {
    const std::string file = Write(BigEntries(1, 4).Build());
    struct Case {
        std::vector<std::string> args;
        std::string firstLine; // of the message
    };
    for (const Case& c : std::vector<Case>{
             {{file, Path("out"), "--max-output"},
              "brindle-cli: --max-output: 1 required SIZE missing"},
             {{file, Path("out"), "--max-output", "4X"},
              "brindle-cli: --max-output: SIZE must be a byte count such as 500M, not 4X"},
             {{file, Path("out"), "--max-output", "-1"},
              "brindle-cli: --max-output: SIZE must be a byte count such as 500M, not -1"},
             {{file, Path("out"), "--max-output="},
              "brindle-cli: --max-output: 1 required SIZE missing"},
             {{file, Path("out"), "--max-output", "99999999999999999999"},
              "brindle-cli: --max-output: SIZE must be a byte count such as 500M, not "
              "99999999999999999999"},
             {{file}, "brindle-cli: DIR is required"},
             {{file, Path("out"), "extra"},
              "brindle-cli: The following argument was not expected: extra"},
             {{file, ""}, "extract: DIR is empty; name the folder to write into"},
         }) {
        std::vector<std::string> words = {"extract"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(words));
        CliResult r = RunCli(words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(Path("out")));

    // The option may stand anywhere after the command, with = or apart.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"extract", "--max-output=1M", file, Path("a")},
             {"extract", file, "--max-output", "0", Path("b")},
         }) {
        CliResult r = RunCli(words);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out.ends_with("\n1 file written\n")) << r.out;
    }
}

// 10,000 picture records whose pixels all lie in the same 1 MiB block: a
// container of 1.3 MB that would write 10 GB.
TEST_F(ExtractHostile, StopsBeforeTheOutputPassesTheLimit) {
    constexpr int kRecords = 10000;
    XomBuilder xom;
    xom.Strings({"", "p"}).Type("XImage", kRecords);
    fixture::ImageSpec header;
    header.width = 512;
    header.height = 512;
    for (int i = 0; i < kRecords; ++i)
        xom.Entry(fixture::ImageEntry(header));
    xom.Raw(Bytes(512 * 512 * 4, 0x11));
    const std::string file = Write(xom.Build());

    // The folder and each record's tiny .bin count 16 KiB each, each
    // picture 1 MiB + 18 bytes: the fourth picture would pass 4 MiB.
    CliResult r = RunCli({"extract", file, Path("out"), "--max-output", "4M"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "extract: stopped before writing more than 4194304 bytes (--max-output 4M); "
                     "--max-output SIZE changes the limit, 0 removes it\n");
    EXPECT_TRUE(r.out.ends_with("\n7 files written, 1 error\n")) << r.out;
    EXPECT_EQ(fixture::FolderNames(Path("out/XImage")).size(), 7u);
}

// Back-to-back entries with no data: each file, like the folder, counts as
// 16 KiB.
TEST_F(ExtractHostile, CountsEveryFileAsSixteenKiB) {
    const std::string file = Write(BigEntries(1000, 0).Build());
    CliResult r = RunCli({"extract", file, Path("out"), "--max-output", "1MiB"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.ends_with("\n63 files written, 1 error\n")) << r.out;
    EXPECT_EQ(fixture::FolderNames(Path("out/Big")).size(), 63u);
}

TEST_F(ExtractHostile, StopsAtAFullDiskWithOneMessage) {
    constexpr size_t kCount = 8;
    const XomBuilder xom = BigEntries(kCount, 256 * 1024);
    const Bytes bytes = xom.Build();
    const std::string file = Write(bytes);
    fs::create_directory(dir_ / "disk");
    fixture::SmallDisk disk(dir_ / "disk", 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string out = Path("disk") + "/out";

    CliResult r = RunCli({"extract", file, out});

    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    const std::vector<std::string> names = fixture::FolderNames(out + "/Big");
    const std::string failed = out + "/Big/e_(" + std::to_string(names.size()) + ").bin";
    EXPECT_EQ(r.err, "Cannot write \"" + failed + "\": No space left on device.\n");
    const std::string summary = std::to_string(names.size()) + " files written, 1 error\n";
    EXPECT_TRUE(r.out.ends_with('\n' + summary)) << r.out;
    ASSERT_GT(names.size(), 0u);
    ASSERT_LT(names.size(), kCount);
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string name = "e_(" + std::to_string(k) + ").bin";
        ASSERT_EQ(names[k], name);
        EXPECT_EQ(fixture::ReadFile(out + "/Big/" + name), DataOf(xom, bytes, k, kCount)) << name;
    }
}

// Killed as soon as its first file is there: every file under its own name
// is whole; only a hidden temporary file may be left over.
TEST_F(ExtractHostile, AKilledRunLeavesNoPartialFileUnderItsName) {
    constexpr size_t kCount = 32;
    const XomBuilder xom = BigEntries(kCount, 1024 * 1024);
    const Bytes bytes = xom.Build();
    const std::string file = Write(bytes);

    const fs::path first = dir_ / "out" / "Big" / "e_(0).bin";
    const fixture::ChildResult r =
        RunCliProcess({"extract", file, Path("out")}, [&] { return fs::exists(first); });
    ASSERT_FALSE(r.timedOut);

    int whole = 0;
    for (const std::string& name : fixture::FolderNames(Path("out/Big"))) {
        if (IsTemporary(name))
            continue;
        ASSERT_TRUE(name.starts_with("e_(")) << name;
        const size_t k = std::stoul(name.substr(3));
        ASSERT_LT(k, kCount);
        EXPECT_EQ(fixture::ReadFile(Path("out/Big/" + name)), DataOf(xom, bytes, k, kCount))
            << name;
        ++whole;
    }
    EXPECT_GE(whole, 1);
    if (!r.stopped) {
        EXPECT_EQ(whole, static_cast<int>(kCount)); // it finished before the kill
    }
}

// Run as a program, so a read that waits for ever shows as a hang rather
// than stopping the test suite.
TEST_F(ExtractHostile, RefusesSpecialFilesAsFile) {
    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases{{dir_.Path().string(), "Is a directory"}};
    if (const std::string fifo = Path("fifo.xom"); fixture::MakeFifo(fifo))
        cases.push_back({fifo, "not a regular file"});
    for (const std::string& device : fixture::CharacterDevices())
        cases.push_back({device, "not a regular file"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (const char* command : {"tree", "extract"}) {
            std::vector<std::string> words = {command, c.path};
            if (std::string(command) == "extract")
                words.push_back(Path("out"));
            const fixture::ChildResult r = RunCliProcess(words);
            ASSERT_FALSE(r.timedOut);
            EXPECT_EQ(r.exitStatus, 1);
            EXPECT_EQ(r.err, "Cannot open file \"" + c.path + "\". " + c.reason + ".\n");
        }
    }
    EXPECT_FALSE(fs::exists(Path("out")));
}

} // namespace
} // namespace brindle::cli
