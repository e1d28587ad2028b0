// extract --filter and its progress line.
#include "cli/progress_line.h"
#include "cli/size_argument.h"
#include "tests/cli/run_cli.h"

#include "testing/xom_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace brindle::cli {
namespace {

namespace fs = std::filesystem;
using fixture::XomBuilder;

// Three type records, two of them named Mesh, take five entries: the first Mesh holds mesh01,
// logo.tga and Mesh02, while Sound and the second Mesh hold one entry each.
class ExtractFilter : public ::testing::Test {
protected:
    ExtractFilter() {
        XomBuilder xom;
        xom.Strings({"", "mesh01", "logo.tga", "Mesh02"})
            .Type("Mesh", 3)
            .Type("Sound", 1)
            .Type("Mesh", 1)
            .Entry(fixture::GenericEntry(1))
            .Entry(fixture::GenericEntry(2))
            .Entry(fixture::GenericEntry(3))
            .Entry(fixture::GenericEntry(2))
            .Entry(fixture::GenericEntry(1));
        fixture::WriteFile(path_, xom.Build());
    }
    fixture::TempDir dir_;
    std::string path_ = (dir_ / "c.xom").string();
    std::string out_ = (dir_ / "out").string();
};

TEST_F(ExtractFilter, WritesOnlyMatchingEntriesUnderTheirUsualNames) {
    // The plain filter ignores ASCII case and is tried on entry labels, not type names, so
    // logo.tga in Mesh is left out. Mesh02 keeps index 2 although index 1 was skipped.
    CliResult r = RunCli({"extract", path_, out_, "--filter", "MESH"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out_ + "/Mesh/mesh01_(0).bin\n" + out_ + "/Mesh/Mesh02_(2).bin\n" + out_ +
                         "/Mesh (2)/mesh01_(0).bin\n3 files written\n");
    // The type with nothing to write gets no folder.
    EXPECT_FALSE(fs::exists(out_ + "/Sound"));

    // Only labels 0x2 and 0x3 match, and the second Mesh's entry is 0x1, so nothing under Mesh (2)
    // is listed.
    r = RunCli({"extract", path_, (dir_ / "re").string(), "--filter", "^0x[23] ", "--regex"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (dir_ / "re").string() + "/Mesh/logo.tga_(1).bin\n" + (dir_ / "re").string() +
                         "/Mesh/Mesh02_(2).bin\n" + (dir_ / "re").string() +
                         "/Sound/logo.tga_(0).bin\n3 files written\n");
}

TEST_F(ExtractFilter, ABadPatternIsAUsageErrorBeforeAnythingIsMade) {
    // The unclosed group is refused with status 2 before the output folder is created.
    CliResult r = RunCli({"extract", path_, out_, "--filter", "(", "--regex"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(out_));
}

TEST_F(ExtractFilter, PrintsNoProgressWhenStderrIsNoTerminal) {
    CliResult r = RunCli({"extract", path_, out_});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST(ProgressLine, RedrawsOneLineAtMostTenTimesASecondAndWipesIt) {
    std::ostringstream err;
    ProgressLine::Clock::time_point now{};
    {
        // The injected clock moves only as the test moves it. The second update comes 50 ms after
        // the first and is skipped, the last update always draws, and leaving the scope blanks the
        // line with 40 spaces between carriage returns.
        ProgressLine line(err, true, [&] { return now; });
        line.Update(1, 3, 1024 * 1024);
        now += std::chrono::milliseconds(50);
        line.Update(2, 3, 2 * 1024 * 1024); // too soon after the first
        now += std::chrono::milliseconds(10);
        line.Update(3, 3, 3 * 1024 * 1024); // the last entry is always drawn
    }
    EXPECT_EQ(err.str(), "\rextract: 1 of 3 entries, 1.0 MiB written"
                         "\rextract: 3 of 3 entries, 3.0 MiB written"
                         "\r" +
                             std::string(40, ' ') + "\r");

    std::ostringstream quiet;
    {
        // With the terminal flag false, nothing is drawn or wiped.
        ProgressLine line(quiet, false);
        line.Update(1, 1, 0);
    }
    EXPECT_EQ(quiet.str(), "");
}

TEST(ParseByteSize, ReadsCountsWithBinarySuffixes) {
    // K, M, G and their KiB forms are powers of 1024. The largest 64-bit value passes and one more
    // fails; 17179869184G is 2^34 x 2^30 = 2^64, which overflows.
    const std::pair<const char*, std::optional<uint64_t>> cases[] = {
        {"0", 0},
        {"1234", 1234},
        {"2K", 2048},
        {"2KiB", 2048},
        {"3M", 3u << 20},
        {"3MiB", 3u << 20},
        {"5G", 5ull << 30},
        {"5GiB", 5ull << 30},
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},
        {"17179869184G", std::nullopt},
        {"", std::nullopt},
        {"K", std::nullopt},
        {"-1", std::nullopt},
        {"1.5M", std::nullopt},
        {"1 M", std::nullopt},
        {"1k", std::nullopt},
        {"1KB", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseByteSize(text), expected) << text;
}

} // namespace
} // namespace brindle::cli
