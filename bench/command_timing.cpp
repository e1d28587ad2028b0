/*
 * Runs benchmark commands as child processes, times them, and reads the options the benchmark
 * programs share. MedianMs calls RunOnce for each run; RunOnce sends stdout to a file named after
 * this process's pid and stderr to the terminal, and ends the program when a command fails.
 * RemoveCommandOutput deletes that file once the timings are done.
 */
#include "bench/command_timing.h"

#include "testing/child_process.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brindle::bench {
namespace {

std::filesystem::path CommandOutput() {
    return std::filesystem::temp_directory_path() /
           ("brindle-bench-output-" + std::to_string(getpid()));
}

// Output goes to a file rather than /dev/null: GNU grep stops at its first
// match when it sees its output discarded.
double RunOnce(const Command& command) {
    // The path is worked out once, and every run writes over the same file.
    static const std::string output = CommandOutput().string();
    fixture::ChildRun child(command.front(), Command(command.begin() + 1, command.end()));
    child.out = fixture::ChildOutput::File(output);
    child.err = fixture::ChildOutput::Inherit();
    const fixture::ChildResult run = fixture::RunChild(child);
    // Statuses 0 and 1 pass, as grep and cmp use them for ordinary results; anything else, or a
    // command that never started, prints the command line and ends with status 1.
    if (!run.started || run.exitStatus < 0 || run.exitStatus >= 2) {
        std::string line;
        for (const std::string& word : command)
            line += (line.empty() ? "" : " ") + word;
        std::fprintf(stderr, "failed: %s\n", line.c_str());
        if (!run.started)
            std::fprintf(stderr, "%s\n", run.err.c_str());
        std::exit(1);
    }
    return run.wallMs;
}

} // namespace

CommandBenchOptions ReadCommandBenchOptions(int argc, char** argv, const char* program,
                                            const CommandBenchOptions& defaults) {
    CommandBenchOptions options = defaults;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Options come in pairs. A last option without a value is blanked, so like any unknown option
    // it falls through to the usage message.
    for (size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            args[i] = "";
        } else {
            std::string value(args[i + 1]);
            if (args[i] == "--runs") {
                // atoi gives 0 for text that is not a number, so the count never drops below 1.
                options.runs = std::max(1, std::atoi(value.c_str()));
                continue;
            }
            if (args[i] == "--dir") {
                options.dir = value;
                continue;
            }
            if (args[i] == "--mib") {
                // The value is in MiB: 256 becomes 268,435,456 bytes.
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
    // The directory exists before any container is written into it.
    std::filesystem::create_directories(options.dir);
    return options;
}

std::string BrindleCli() {
    return BRINDLE_CLI_PATH;
}

double MedianMs(const Command& command, int runs, void (*before)(const std::string&),
                const std::string& beforeArgument) {
    if (before)
        before(beforeArgument);
    // The warm-up also runs after before(), so it sees the same starting state as the timed runs.
    RunOnce(command); // warms the page cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before(beforeArgument);
        times.push_back(RunOnce(command));
    }
    std::sort(times.begin(), times.end());
    // With an even count this takes the upper middle: of 4 times, the third smallest.
    return times[times.size() / 2];
}

void RemoveCommandOutput() {
    std::error_code ignored;
    std::filesystem::remove(CommandOutput(), ignored);
}

void PrintRow(const char* label, double ms, double baselineMs) {
    // The baseline's own row shows 1.00x.
    std::printf("%-52s %10.1f ms %8.2fx\n", label, ms, ms / baselineMs);
    std::fflush(stdout);
}

} // namespace brindle::bench
