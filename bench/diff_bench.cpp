// diff of two big containers next to cmp over the same two files.
//
//   brindle-bench-diff [--runs N] [--dir PATH] [--mib M] [--entries K]
//
// The second container is the first with a few entries' bytes changed, so
// both tools read to the end and diff has something to report.

#include "bench/command_timing.h"
#include "bench/help_option.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace brindle::bench {
namespace {

namespace fs = std::filesystem;

// Changes one byte in each of a few spots spread over the file, away from
// its header; whatever entry a spot falls in has changed.
void WriteChangedCopy(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    const auto size = static_cast<std::streamoff>(fs::file_size(to));
    std::fstream file(to, std::ios::in | std::ios::out | std::ios::binary);
    for (int i = 1; i <= 8; ++i) {
        const std::streamoff at = size / 9 * i;
        file.seekg(at);
        char byte = 0;
        file.get(byte);
        // Never make or break an entry tag: only bytes that are no letter
        // change.
        if (byte >= 'A' && byte <= 'Z')
            continue;
        file.seekp(at);
        file.put(static_cast<char>(byte ^ 0x01));
    }
}

int Run(const CommandBenchOptions& options) {
    const fs::path a = options.dir / "diff-a.xom";
    const fs::path b = options.dir / "diff-b.xom";
    BigContainerFacts facts = EnsureBigContainer(a, options.shape);
    if (!fs::exists(b) || fs::file_size(b) != facts.bytes)
        WriteChangedCopy(a, b);
    std::printf("two containers of %.1f MiB, %u entries each; median of %d runs\n\n",
                static_cast<double>(facts.bytes) / (1024.0 * 1024.0), facts.entries, options.runs);
    // cmp -l lists every differing byte, so it reads both files to the end
    // as diff does; plain cmp stops at the first difference.
    const double cmp = MedianMs({"cmp", "-l", a.string(), b.string()}, options.runs);
    PrintRow("cmp -l (baseline)", cmp, cmp);
    PrintRow("brindle-cli diff",
             MedianMs({BrindleCli(), "diff", a.string(), b.string()}, options.runs), cmp);
    PrintRow("brindle-cli diff --json",
             MedianMs({BrindleCli(), "diff", "--json", a.string(), b.string()}, options.runs), cmp);
    RemoveCommandOutput();
    return 0;
}

} // namespace
} // namespace brindle::bench

// What --help prints.
constexpr const char* kHelp =
    "usage: brindle-bench-diff [--runs N] [--dir PATH] [--mib M] [--entries K]\n"
    "Times \"brindle-cli diff\" (and with --json) of two big containers that differ\n"
    "in a few entries, next to \"cmp -l\" over the same two files: the median of N\n"
    "runs (3 by default), each a process of its own.\n"
    "\n"
    "Writes the two containers, about M MiB (256) with K entries (400000) each,\n"
    "into PATH, by default $TMPDIR/brindle-bench-diff (or /tmp/...), unless they\n"
    "are there already, and leaves them there for the next run; the commands'\n"
    "output goes to $TMPDIR/brindle-bench-output-PID, removed at the end.\n";

int main(int argc, char** argv) {
    if (brindle::bench::AnswerHelp(argc, argv, kHelp))
        return 0;
    using namespace brindle::bench;
    CommandBenchOptions defaults;
    defaults.dir = std::filesystem::temp_directory_path() / "brindle-bench-diff";
    return Run(ReadCommandBenchOptions(argc, argv, "brindle-bench-diff", defaults));
}
