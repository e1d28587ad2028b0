// extract --png of a big container next to extract with TGA pictures.
//
//   brindle-bench-extract [--runs N] [--dir PATH] [--mib M] [--entries K]
//
// Each run writes into an emptied folder, as a first extraction does.

#include "bench/command_timing.h"
#include "bench/help_option.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace brindle::bench {
namespace {

namespace fs = std::filesystem;

// Removes the folder and everything in it; a folder that is not there is treated as already empty,
// because remove_all returns zero rather than throwing. It takes a string so that it fits the
// callback that MedianMs is given here, together with the out folder.
void EmptyFolder(const std::string& folder) {
    fs::remove_all(folder);
}

// Both rows come from one command value, so they differ only in the trailing --png flag. TGA
// extraction is the baseline, and each ratio printed is that row's median over it.
int Run(const CommandBenchOptions& options) {
    const fs::path container = options.dir / "extract.xom";
    const fs::path out = options.dir / "out";
    BigContainerFacts facts = EnsureBigContainer(container, options.shape);
    std::printf("a container of %.1f MiB, %u entries; median of %d runs\n\n",
                static_cast<double>(facts.bytes) / (1024.0 * 1024.0), facts.entries, options.runs);
    // The push_back below changes this command in place, so the TGA timing must run before it.
    Command command{BrindleCli(), "extract", container.string(), out.string()};
    const double tga = MedianMs(command, options.runs, EmptyFolder, out.string());
    PrintRow("brindle-cli extract, TGA pictures (baseline)", tga, tga);
    command.push_back("--png");
    PrintRow("brindle-cli extract --png",
             MedianMs(command, options.runs, EmptyFolder, out.string()), tga);
    // The last timed run leaves out full, and this removes it so that only the container stays in
    // PATH for the next run.
    EmptyFolder(out.string());
    RemoveCommandOutput();
    return 0;
}

} // namespace
} // namespace brindle::bench

// What --help prints.
constexpr const char* kHelp =
    "usage: brindle-bench-extract [--runs N] [--dir PATH] [--mib M] [--entries K]\n"
    "Times \"brindle-cli extract --png\" of a big container next to the same\n"
    "extraction with TGA pictures: the median of N runs (3 by default), each a\n"
    "process of its own writing into an emptied folder.\n"
    "\n"
    "Writes the container, about M MiB (256) with K entries (400000), into PATH,\n"
    "by default $TMPDIR/brindle-bench-extract (or /tmp/...), unless it is there\n"
    "already, and leaves it there for the next run; each extraction goes to\n"
    "PATH/out, removed at the end, and the command's output to\n"
    "$TMPDIR/brindle-bench-output-PID, removed at the end.\n";

int main(int argc, char** argv) {
    if (brindle::bench::AnswerHelp(argc, argv, kHelp))
        return 0;
    using namespace brindle::bench;
    CommandBenchOptions defaults;
    defaults.dir = std::filesystem::temp_directory_path() / "brindle-bench-extract";
    return Run(ReadCommandBenchOptions(argc, argv, "brindle-bench-extract", defaults));
}
