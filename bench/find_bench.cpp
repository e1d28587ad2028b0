// find over many containers next to grep -c over the same files.
//
//   brindle-bench-find [--runs N] [--dir PATH] [--mib M] [--entries K] [--copies C]
//
// Writes one container of M MiB (10 by default) and C copies of it (100 by
// default) into PATH, then times "brindle-cli find" and "grep -c" for the
// same word over all of them.

#include "bench/command_timing.h"
#include "bench/help_option.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::bench {
namespace {

namespace fs = std::filesystem;

int Run(const CommandBenchOptions& options, int copies) {
    const fs::path first = options.dir / "find-0.xom";
    BigContainerFacts facts = EnsureBigContainer(first, options.shape);
    Command files;
    for (int i = 0; i < copies; ++i) {
        const fs::path copy = options.dir / ("find-" + std::to_string(i) + ".xom");
        if (i > 0 && (!fs::exists(copy) || fs::file_size(copy) != facts.bytes))
            fs::copy_file(first, copy, fs::copy_options::overwrite_existing);
        files.push_back(copy.string());
    }
    std::printf("%d containers of %.1f MiB, %u entries each; median of %d runs\n\n", copies,
                static_cast<double>(facts.bytes) / (1024.0 * 1024.0), facts.entries, options.runs);
    // A type name every container holds, so both tools find something.
    const std::string word = "XImage";
    const auto over = [&](Command command) {
        command.insert(command.end(), files.begin(), files.end());
        return command;
    };
    const double grep = MedianMs(over({"grep", "-c", word}), options.runs);
    PrintRow("grep -c (baseline)", grep, grep);
    PrintRow("brindle-cli find", MedianMs(over({BrindleCli(), "find", word}), options.runs), grep);
    PrintRow("brindle-cli find --strings",
             MedianMs(over({BrindleCli(), "find", "--strings", "mesh"}), options.runs), grep);
    PrintRow("brindle-cli find --regex",
             MedianMs(over({BrindleCli(), "find", "--regex", "^0x1[0-9A-F]* "}), options.runs),
             grep);
    RemoveCommandOutput();
    return 0;
}

} // namespace
} // namespace brindle::bench

// What --help prints.
constexpr const char* kHelp =
    "usage: brindle-bench-find [--runs N] [--dir PATH] [--mib M] [--entries K]\n"
    "                          [--copies C]\n"
    "Times \"brindle-cli find\" (plain, --strings and --regex) for one word over C\n"
    "containers (100 by default), next to \"grep -c\" over the same files: the\n"
    "median of N runs (3 by default), each a process of its own.\n"
    "\n"
    "Writes a container of about M MiB (10) with K entries (16000) and C - 1\n"
    "copies of it into PATH, by default $TMPDIR/brindle-bench-find (or /tmp/...),\n"
    "unless they are there already, and leaves them there for the next run; the\n"
    "commands' output goes to $TMPDIR/brindle-bench-output-PID, removed at the end.\n";

int main(int argc, char** argv) {
    if (brindle::bench::AnswerHelp(argc, argv, kHelp))
        return 0;
    using namespace brindle::bench;
    int copies = 100;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--copies" && i + 1 < argc)
            copies = std::max(1, std::atoi(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    CommandBenchOptions defaults;
    defaults.dir = std::filesystem::temp_directory_path() / "brindle-bench-find";
    defaults.shape.targetBytes = 10ull << 20;
    defaults.shape.entries = 16000;
    CommandBenchOptions options = ReadCommandBenchOptions(
        static_cast<int>(rest.size()), rest.data(), "brindle-bench-find", defaults);
    return Run(options, copies);
}
