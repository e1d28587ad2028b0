#pragma once
// Timing whole commands, brindle-cli's and a baseline tool's, as a user runs
// them from a shell: each run is a process of its own, the page cache is
// warmed by a first run that is not counted, and the median is reported.

#include "bench/big_container.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brindle::bench {

struct CommandBenchOptions {
    int runs = 3;
    std::filesystem::path dir; // where containers and outputs go
    BigContainerShape shape;
};

// Reads [--runs N] [--dir PATH] [--mib M] [--entries K]; exits with a usage
// message on anything else. The shape's defaults are the caller's.
CommandBenchOptions ReadCommandBenchOptions(int argc, char** argv, const char* program,
                                            const CommandBenchOptions& defaults);

// A program (a path, or a name looked up in PATH) and its arguments.
using Command = std::vector<std::string>;

// The brindle-cli built beside the benchmarks.
std::string BrindleCli();

// The median wall time in ms of running command, its stdout kept in a file
// that nothing reads; before() runs ahead of each run, untimed. A command
// that exits with 2 or more (trouble, for grep, cmp and brindle-cli alike)
// ends the program.
double MedianMs(const Command& command, int runs, void (*before)(const std::string&) = nullptr,
                const std::string& beforeArgument = {});

// Removes the file that MedianMs keeps the commands' output in.
void RemoveCommandOutput();

// One row of figures: the label, the median, and its ratio to the baseline.
void PrintRow(const char* label, double ms, double baselineMs);

} // namespace brindle::bench
