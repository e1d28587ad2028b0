#include "bench/command_timing.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace brindle::bench {
namespace {

// Output goes to a file rather than /dev/null: GNU grep stops at its first
// match when it sees its output discarded.
double RunOnce(const std::string& command) {
    static const std::string output = Quoted(std::filesystem::temp_directory_path() /
                                             ("brindle-bench-output-" + std::to_string(getpid())));
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system((command + " >" + output).c_str());
    const auto end = std::chrono::steady_clock::now();
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) >= 2) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

CommandBenchOptions ReadCommandBenchOptions(int argc, char** argv, const char* program,
                                            const CommandBenchOptions& defaults) {
    CommandBenchOptions options = defaults;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            args[i] = "";
        } else {
            std::string value(args[i + 1]);
            if (args[i] == "--runs") {
                options.runs = std::max(1, std::atoi(value.c_str()));
                continue;
            }
            if (args[i] == "--dir") {
                options.dir = value;
                continue;
            }
            if (args[i] == "--mib") {
                options.shape.targetBytes = std::strtoull(value.c_str(), nullptr, 10) << 20;
                continue;
            }
            if (args[i] == "--entries") {
                options.shape.entries =
                    static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
                continue;
            }
        }
        std::fprintf(stderr, "usage: %s [--runs N] [--dir PATH] [--mib M] [--entries K]\n",
                     program);
        std::exit(2);
    }
    std::filesystem::create_directories(options.dir);
    return options;
}

std::string Quoted(const std::filesystem::path& path) {
    std::string word = "'";
    for (char c : path.string())
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string BrindleCli() {
    return Quoted(BRINDLE_CLI_PATH);
}

double MedianMs(const std::string& command, int runs, void (*before)(const std::string&),
                const std::string& beforeArgument) {
    if (before)
        before(beforeArgument);
    RunOnce(command); // warms the page cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before(beforeArgument);
        times.push_back(RunOnce(command));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void RemoveCommandOutput() {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::temp_directory_path() /
                                ("brindle-bench-output-" + std::to_string(getpid())),
                            ignored);
}

void PrintRow(const char* label, double ms, double baselineMs) {
    std::printf("%-52s %10.1f ms %8.2fx\n", label, ms, ms / baselineMs);
    std::fflush(stdout);
}

} // namespace brindle::bench
