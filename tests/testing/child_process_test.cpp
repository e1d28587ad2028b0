// The child process the tests and benchmarks start: what goes in and comes
// out, and the runs it has to end itself. The program run is the tests' own
// brindle-test-child, the same on every system.
#include "testing/child_process.h"

#include "testing/xom_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace brindle::fixture {
namespace {

using namespace std::chrono_literals;

// What ends a run the helper kills: SIGKILL on POSIX; on Windows the
// process is terminated and no signal is told.
#ifdef _WIN32
constexpr int kKilled = 0;
#else
constexpr int kKilled = SIGKILL;
#endif

ChildRun Child(std::vector<std::string> words) {
    return ChildRun(BRINDLE_TEST_CHILD, std::move(words));
}

TEST(ChildProcess, FeedsInputAndKeepsBothOutputsApart) {
    // More than a pipe holds in each direction: a helper that wrote all the
    // input before reading would wait for ever.
    std::string input(3u << 20, '\0');
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<char>(i * 31 % 251);
    ChildRun run = Child({"cat"});
    run.input = input;
    const ChildResult r = RunChild(run);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.signal, 0);
    EXPECT_TRUE(r.out == input) << r.out.size() << " bytes";
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.stopped);
    EXPECT_GT(r.peakMiB, 0);

    const ChildResult said = RunChild(Child({"say", "to out", "to err", "3"}));
    EXPECT_EQ(said.exitStatus, 3);
    EXPECT_EQ(said.out, "to out");
    EXPECT_EQ(said.err, "to err");
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAre) {
    const std::vector<std::string> args{"",       "two words", "'quoted'", "\"double\"", "a\\b",
                                        "tail\\", "$HOME",     "a;b",      "caf\xc3\xa9"};
    ChildRun run = Child({"args"});
    run.args.insert(run.args.end(), args.begin(), args.end());
    EXPECT_EQ(RunChild(run).out,
              "[][two words]['quoted'][\"double\"][a\\b][tail\\][$HOME][a;b][caf\xc3\xa9]");
}

TEST(ChildProcess, WithoutInputTheChildReadsNothing) {
    EXPECT_EQ(RunChild(Child({"cat"})).out, "");
    ChildRun empty = Child({"cat"});
    empty.input = "";
    EXPECT_EQ(RunChild(empty).out, "");
}

TEST(ChildProcess, SetsVariablesOnTopOfTheEnvironment) {
    ChildRun run = Child({"env", "BRINDLE_CHILD_TEST", "BRINDLE_CHILD_OTHER"});
    run.environment = {{"BRINDLE_CHILD_TEST", "set"}, {"BRINDLE_CHILD_OTHER", "too"}};
    EXPECT_EQ(RunChild(run).out, "set\ntoo\n");
}

TEST(ChildProcess, SendsOutputToAFileOrNowhere) {
    TempDir dir;
    const std::string file = (dir / "out.txt").string();
    WriteFile(file, Bytes(100, 'x')); // emptied first
    ChildRun run = Child({"say", "out\n", "err\n", "0"});
    run.out = ChildOutput::File(file);
    run.err = ChildOutput::Discard();
    const ChildResult r = RunChild(run);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(file), (Bytes{'o', 'u', 't', '\n'}));
}

TEST(ChildProcess, KillsARunThatGoesOnTooLong) {
    struct Case {
        const char* what;
        ChildOutput out;
    };
    // Killed while it holds its output open, and while nothing is read.
    for (const Case& c :
         {Case{"captured", ChildOutput::Capture()}, Case{"discarded", ChildOutput::Discard()}}) {
        SCOPED_TRACE(c.what);
        ChildRun run = Child({"sleep", "30000"});
        run.out = c.out;
        run.err = c.out;
        run.timeout = 200ms;
        const ChildResult r = RunChild(run);
        EXPECT_TRUE(r.timedOut);
        EXPECT_FALSE(r.stopped);
        EXPECT_EQ(r.exitStatus, -1);
        EXPECT_EQ(r.signal, kKilled);
    }
}

TEST(ChildProcess, StopsARunWhenAskedAndLeavesOneThatEndsItself) {
    TempDir dir;
    const std::filesystem::path started = dir / "started";
    ChildRun run = Child({"mark-and-sleep", started.string(), "30000"});
    run.stopWhen = [&] { return std::filesystem::exists(started); };
    ChildResult r = RunChild(run);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, kKilled);

    ChildRun quick = Child({"sleep", "0"});
    quick.stopWhen = [] { return false; };
    quick.timeout = 60s;
    r = RunChild(quick);
    EXPECT_FALSE(r.stopped);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, 0);
}

TEST(ChildProcess, AProgramThatCannotRunIsSaidSo) {
    for (const char* program : {"brindle-no-such-program", "/nonexistent/brindle"}) {
        SCOPED_TRACE(program);
        const ChildResult r = RunChild(ChildRun(program));
        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.exitStatus, 127);
        EXPECT_EQ(r.err, std::string("cannot run ") + program + ": No such file or directory");
    }
}

} // namespace
} // namespace brindle::fixture
