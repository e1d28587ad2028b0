// The command line's conventions: help, version, "--", usage errors, and a
// standard output that cannot be written.
#include "cli/commands.h"
#include "tests/cli/run_cli.h"

#include "testing/child_process.h"
#include "testing/sample_container.h"
#include "testing/xom_builder.h"
#include "tests/fixture/platform_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace brindle::cli {
namespace {

using Words = std::vector<std::string>;

class Conventions : public ::testing::Test {
protected:
    // Each test gets a fresh directory holding sample.xom. file_ can use dir_ because dir_ is
    // declared first and so is built first.
    Conventions() { fixture::WriteFile(file_, fixture::SampleContainer()); }
    fixture::TempDir dir_;
    std::string file_ = (dir_ / "sample.xom").string();
};

TEST_F(Conventions, HelpGoesToStdoutWithStatusZero) {
    // Both spellings must print the usage on stdout with nothing on stderr. Each command must
    // start a line of its own, indented by two spaces and followed by a space, e.g. "\n  tree ".
    for (Words words : {Words{"--help"}, Words{"-h"}}) {
        CliResult r = RunCli(words);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find("Usage: brindle-cli"), std::string::npos) << r.out;
        for (const char* command :
             {"tree", "strings", "details", "status", "show", "picture", "save-bin", "save-tga",
              "save-png", "extract", "find", "diff", "thumbnail"})
            EXPECT_NE(r.out.find(std::string("\n  ") + command + " "), std::string::npos)
                << command;
    }
}

TEST_F(Conventions, EachCommandHasItsOwnHelp) {
    // Each pair holds a command and a text that its own --help must contain.
    const std::pair<const char*, const char*> commands[] = {
        {"tree", "brindle-cli tree [OPTIONS] FILE"},
        {"show", "--no-preview"},
        {"extract", "--filter"},
        {"find", "--strings"},
        {"diff", "#K"},
        {"thumbnail", "SIZE"},
    };
    for (const auto& [command, expected] : commands) {
        CliResult r = RunCli({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
    }
}

TEST_F(Conventions, VersionComesFromTheProject) {
    CliResult r = RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "brindle-cli 1.5\n");
}

TEST_F(Conventions, DoubleDashEndsTheOptions) {
    // A container whose name starts with "-" is reached after "--".
    const std::string dashed = (dir_ / "-x.xom").string();
    fixture::WriteFile(dashed, fixture::SampleContainer());
    CliResult plain = RunCli({"strings", file_});
    ASSERT_EQ(plain.status, 0);
    // The working folder is changed so that the bare name "-x.xom" is found, and it is restored
    // before the checks. Without "--", the name reads as an option and gives status 2.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    CliResult r = RunCli({"strings", "--", "-x.xom"});
    CliResult withoutDashes = RunCli({"strings", "-x.xom"});
    std::filesystem::current_path(before);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain.out);
    EXPECT_EQ(withoutDashes.status, 2);
}

TEST_F(Conventions, UsageErrorsGoToStderrWithStatusTwo) {
    // The cases are no words, an unknown command, unknown options, missing operands, thumbnail
    // sizes 0, 4097 and "big", a malformed --max-output value and --regex without its value.
    for (Words words :
         {Words{}, Words{"nonsense"}, Words{"tree", "--bogus", file_}, Words{"--bogus"},
          Words{"tree"}, Words{"show", file_}, Words{"thumbnail", file_, "out.png", "0"},
          Words{"thumbnail", file_, "out.png", "4097"}, Words{"thumbnail", file_, "out.png", "big"},
          Words{"extract", file_, "out", "--max-output", "12X"},
          Words{"extract", file_, "out", "--regex"}}) {
        CliResult r = RunCli(words);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(words);
        EXPECT_EQ(r.out, "") << ::testing::PrintToString(words);
        EXPECT_NE(r.err, "") << ::testing::PrintToString(words);
    }
    // Only the first 26 characters are compared: "unknown command: " (17), "nonsense" (8) and the
    // newline (1).
    EXPECT_EQ(RunCli({"nonsense", file_}).err.substr(0, 26), "unknown command: nonsense\n");
}

// A stream whose every write fails, as a full disk makes standard output.
class FailingBuffer : public std::streambuf {
protected:
    // Returning eof from overflow fails every write, so the stream sets badbit and Main must
    // notice it.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(Conventions, AFailedWriteToStdoutIsAnError) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    std::vector<std::string_view> args{"tree", file_};
    EXPECT_EQ(Main(args, Streams{out, err}), 1);
    EXPECT_EQ(err.str(), "brindle-cli: cannot write to standard output\n");
}

TEST_F(Conventions, AFullDiskBehindStdoutGivesStatusOneAndItsReason) {
    // FullDevice gives a path that is always full, or nothing, in which case the test is skipped.
    // --help is among the commands, so even usage text must report the failed write.
    const std::optional<std::string> full = fixture::FullDevice();
    if (!full)
        GTEST_SKIP() << "this system has no device that is always full";
    for (std::string command : {"tree", "strings", "details", "--help"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args{command};
        if (command != "--help")
            args.push_back(file_);
        fixture::ChildRun run(BRINDLE_CLI, args);
        run.out = fixture::ChildOutput::File(*full);
        const fixture::ChildResult r = fixture::RunChild(run);
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.err, "brindle-cli: cannot write to standard output: No space left on device\n");
    }
}

} // namespace
} // namespace brindle::cli
