// brindle-cli as its own process under a cap on its address space: what
// does not fit is a message and status 1, never an abort, and showing an
// entry needs no more than its file twice over.
#include "testing/xom_builder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;

struct Outcome {
    int exitStatus = -1; // -1 when killed by a signal
    int signal = 0;
    std::string err;
};

// Runs brindle-cli with words, stdout to /dev/null, its address space capped
// at capBytes.
Outcome RunCapped(const std::vector<std::string>& words, rlim_t capBytes,
                  const std::filesystem::path& errFile) {
    pid_t child = fork();
    if (child == 0) {
        const rlimit cap{capBytes, capBytes};
        setrlimit(RLIMIT_AS, &cap);
        int null = open("/dev/null", O_WRONLY);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(null, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string program = BRINDLE_CLI;
        argv.push_back(program.data());
        std::vector<std::string> copies(words);
        for (std::string& word : copies)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome run;
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

class MemoryLimits : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer reserves more address space than any cap allows";
#endif
    }
    fixture::TempDir dir_;
};

TEST_F(MemoryLimits, AFileLargerThanMemoryAllowsIsAMessage) {
    // A sparse file: large, but nothing on disk.
    const auto big = dir_ / "big.xom";
    { std::ofstream(big).close(); }
    std::filesystem::resize_file(big, 400u << 20);
    for (const char* command : {"status", "tree", "details"}) {
        SCOPED_TRACE(command);
        const Outcome run = RunCapped({command, big.string()}, 256u << 20, dir_ / "err.txt");
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("ut of memory"), std::string::npos) << run.err;
    }
}

TEST_F(MemoryLimits, AnEntryShowsAndSavesWithinTwiceItsFile) {
    // One entry of 48 MiB: its hex dump alone would be 192 MiB of text.
    Bytes data(size_t{48} << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 % 251);
    fixture::XomBuilder xom;
    xom.Strings({"", "big"}).Type("XBlob", 1).Entry(fixture::GenericEntry(1, data));
    const auto file = dir_ / "one.xom";
    fixture::WriteFile(file, xom.Build());
    const rlim_t cap = (rlim_t{64} << 20) + 2 * std::filesystem::file_size(file);
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"show", file.string(), "1"},
             {"save-bin", file.string(), "1", (dir_ / "out.bin").string()}}) {
        SCOPED_TRACE(words[0]);
        const Outcome run = RunCapped(words, cap, dir_ / "err.txt");
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
    }
    // The file's last entry: every byte after its tag, the record's four
    // leading bytes included.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "out.bin"), data.size() + 4);
}

} // namespace
} // namespace brindle
