// Containers built to cost their reader the most work, each command timed
// beside the same command on a plain container of the same shape (or beside
// the cheaper command it stands for).
//
//   brindle-bench-costly [--runs N] [--dir PATH] [--mib M] [--entries K]

#include "bench/command_timing.h"
#include "bench/help_option.h"

#include "testing/costly_containers.h"
#include "testing/xom_builder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace brindle::bench {
namespace {

namespace fs = std::filesystem;

// Writes bytes to dir/name unless a file of that size is there already.
fs::path Ensure(const fs::path& dir, const std::string& name, const fixture::Bytes& bytes) {
    const fs::path path = dir / name;
    // Only the size is compared: a file of the same length is reused as it is.
    if (!fs::exists(path) || fs::file_size(path) != bytes.size())
        fixture::WriteFile(path, bytes);
    return path;
}

void RemoveFolder(const std::string& folder) {
    // Used as the hook before each extract run, so every run writes into a missing folder.
    fs::remove_all(folder);
}

double MiB(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

int Run(const CommandBenchOptions& options) {
    const fs::path& dir = options.dir;
    // The cases' sizes follow --entries: 400,000 gives the largest.
    const uint32_t count = std::min<uint32_t>(options.shape.entries, 65535);
    const uint32_t labels = std::min<uint32_t>(options.shape.entries, 100000);
    const std::string cli = BrindleCli();
    std::printf("median of %d runs, each a process of its own\n", options.runs);

    const fixture::CostlyPair types = fixture::FloodedTypeNames(count);
    const fs::path flooded = Ensure(dir, "flooded.xom", types.costly);
    const fs::path unflooded = Ensure(dir, "unflooded.xom", types.plain);
    // A container compared with itself makes diff go through every type name.
    auto diff = [&](const fs::path& file) {
        return Command{cli, "diff", file.string(), file.string()};
    };
    std::printf("\ndiff of a container with itself: %u types, %.1f MiB\n", count,
                MiB(types.costly.size()));
    const double plainDiff = MedianMs(diff(unflooded), options.runs);
    PrintRow("names hashed apart (baseline)", plainDiff, plainDiff);
    PrintRow("names sharing one std::hash", MedianMs(diff(flooded), options.runs), plainDiff);

    const fixture::CostlyPair pictures = fixture::SharedPixelRecords(count);
    const fs::path shared = Ensure(dir, "shared-pixels.xom", pictures.costly);
    const std::string out = (dir / "extract-out").string();
    std::printf("\nextract --max-output 256M of %u records of 512 x 512 pixels sharing one "
                "block, %.1f MiB\n",
                count, MiB(pictures.costly.size()));
    // Both stop at the limit; a status of 1 says so.
    Command extract{cli, "extract", "--max-output", "256M", shared.string(), out};
    // Emptying the output folder before each run keeps the pictures of one run from being there
    // for the next.
    const double tga = MedianMs(extract, options.runs, RemoveFolder, out);
    PrintRow("TGA pictures (baseline)", tga, tga);
    // The same command with --png added after the paths; the TGA row stays its baseline.
    extract.push_back("--png");
    PrintRow("--png", MedianMs(extract, options.runs, RemoveFolder, out), tga);
    RemoveFolder(out);

    const fixture::CostlyPair longLabels = fixture::LongLabels(labels);
    const fs::path costly = Ensure(dir, "long-labels.xom", longLabels.costly);
    const fs::path plain = Ensure(dir, "worded-labels.xom", longLabels.plain);
    std::printf("\nfind --regex '%s' over %u labels of 1 KiB, %.1f MiB; a file's budget is\n"
                "10 million steps + 64 a byte of text searched\n",
                fixture::kBacktrackingPattern, labels, MiB(longLabels.costly.size()));
    // Too costly is status 2, which the timing would take for trouble.
    auto find = [&](const fs::path& file) {
        // $0 is the program, $1 the pattern and $2 the file. The shell exits 0 when find's status
        // is 2 or less and 1 otherwise, so MedianMs never sees the 2 it would stop on; both rows
        // pay the same shell start-up.
        return Command{"sh",
                       "-c",
                       "\"$0\" find --regex \"$1\" \"$2\" 2>/dev/null; test $? -le 2",
                       cli,
                       fixture::kBacktrackingPattern,
                       file.string()};
    };
    const double worded = MedianMs(find(plain), options.runs);
    PrintRow("labels of short words (baseline)", worded, worded);
    PrintRow("labels of one long word", MedianMs(find(costly), options.runs), worded);

    // A quarter of the big container's size, and at least 2 MiB.
    const size_t bulk = std::max<size_t>(options.shape.targetBytes / 4, 2 << 20);
    std::printf("\nthumbnail 256 of containers whose first entry is their picture (64 x 64)\n");
    const fs::path png = dir / "thumbnail.png";
    const fs::path small =
        Ensure(dir, "picture-first-small.xom", fixture::PictureFirst(64, 1 << 20));
    const fs::path big = Ensure(dir, "picture-first-big.xom", fixture::PictureFirst(64, bulk));
    auto thumbnail = [&](const fs::path& file) {
        return Command{cli, "thumbnail", file.string(), png.string(), "256"};
    };
    const double first = MedianMs(thumbnail(small), options.runs);
    PrintRow("of 1 MiB (baseline)", first, first);
    // The label shows the size in whole MiB, e.g. "of 64 MiB".
    const std::string bigLabel = "of " + std::to_string(bulk >> 20) + " MiB";
    PrintRow(bigLabel.c_str(), MedianMs(thumbnail(big), options.runs), first);

    const fs::path container = dir / "big.xom";
    // The container from an earlier run of the same shape is reused unchanged.
    const BigContainerFacts facts = EnsureBigContainer(container, options.shape);
    std::printf("\nthumbnail 256 of the open benchmark's container: %.1f MiB, %u entries\n",
                MiB(facts.bytes), facts.entries);
    // Reading the file once in 1 MiB blocks gives the cost of the I/O alone.
    const double read = MedianMs(
        {"dd", "if=" + container.string(), "of=/dev/null", "bs=1M", "status=none"}, options.runs);
    PrintRow("dd if=FILE of=/dev/null bs=1M (baseline)", read, read);
    PrintRow("brindle-cli thumbnail", MedianMs(thumbnail(container), options.runs), read);
    fs::remove(png);
    RemoveCommandOutput();
    return 0;
}

} // namespace
} // namespace brindle::bench

// What --help prints.
constexpr const char* kHelp =
    "usage: brindle-bench-costly [--runs N] [--dir PATH] [--mib M] [--entries K]\n"
    "Times brindle-cli on containers built to cost the most work, each beside a\n"
    "baseline from the same run: diff on 65,535 type names sharing one std::hash\n"
    "against names hashed apart; extract --png --max-output 256M of 65,535 picture\n"
    "records sharing their pixels against extract with TGA pictures; find --regex\n"
    "on 100,000 labels of 1 KiB that make the pattern backtrack against labels it\n"
    "fails on at once; thumbnail of containers of 1 MiB and M/4 MiB whose picture\n"
    "comes first; and thumbnail of the open benchmark's container (M MiB, 256, with K\n"
    "entries, 400,000) against reading it with dd. The median of N runs (3 by\n"
    "default), each a process of its own. K below 65,535 (or 100,000 for the\n"
    "labels) makes the costly containers smaller.\n"
    "\n"
    "Writes the containers (about 10 MiB + M/4 MiB, and the big one) into PATH, by default\n"
    "$TMPDIR/brindle-bench-costly (or /tmp/...), unless they are there already,\n"
    "and leaves them for the next run; extract writes up to 256 MiB into\n"
    "PATH/extract-out, thumbnail PATH/thumbnail.png, both removed at the end, and\n"
    "the commands' output goes to $TMPDIR/brindle-bench-output-PID, removed too.\n";

int main(int argc, char** argv) {
    // Help is handled before the options are read, so --help never reaches the usage exit.
    if (brindle::bench::AnswerHelp(argc, argv, kHelp))
        return 0;
    using namespace brindle::bench;
    CommandBenchOptions defaults;
    defaults.dir = std::filesystem::temp_directory_path() / "brindle-bench-costly";
    // Bad options end the program inside ReadCommandBenchOptions, and Run sees only valid ones.
    return Run(ReadCommandBenchOptions(argc, argv, "brindle-bench-costly", defaults));
}
