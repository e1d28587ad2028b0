// Opening a big container: the floor (one read into one buffer and a memmem
// pass over every "CTNR"), the headless open and walk, and the Qt window's
// open of the same file offscreen with its tree and grid. Each run happens in
// a child process of its own, so its peak memory is its own.
//
//   brindle-bench-open [--runs N] [--file PATH] [--mib M] [--entries K]

#include "bench/big_container.h"
#include "bench/help_option.h"
#include "bench/open_runs.h"
#include "testing/child_process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::bench {
namespace {

// The settings of one parent run: how many measured runs each way gets, where the container lives,
// and the shape EnsureBigContainer writes when the file is missing or has another shape.
struct Options {
    int runs = 5;
    std::filesystem::path file;
    BigContainerShape shape;
};

// One child's report, parsed from its one stdout line: elapsed milliseconds, peak resident MiB,
// and the count the way returned.
struct Sample {
    double ms = 0;
    double peakMiB = 0;
    long long count = 0;
};

// Runs this program as a child measuring one way of opening the file.
Sample MeasureInChild(const std::string& self, std::string_view way,
                      const std::filesystem::path& file) {
    // The child is this same program started as "--child WAY FILE", which main hands to
    // RunOpenWay; its stderr passes straight through so its own messages reach the terminal.
    fixture::ChildRun child(self, {"--child", std::string(way), file.string()});
    child.err = fixture::ChildOutput::Inherit();
    const fixture::ChildResult run = fixture::RunChild(child);
    Sample sample;
    // All three fields must parse, matching the "%.3f %.1f %lld" line RunOpenWay prints; a nonzero
    // exit or a short line ends the whole benchmark with status 1 instead of bending a median.
    if (run.exitStatus != 0 || std::sscanf(run.out.c_str(), "%lf %lf %lld", &sample.ms,
                                           &sample.peakMiB, &sample.count) != 3) {
        std::fprintf(stderr, "child '%s' --child %s '%s' failed\n", self.c_str(),
                     std::string(way).c_str(), file.c_str());
        std::exit(1);
    }
    return sample;
}

// The vector is taken by value so sorting leaves the caller's alone; an even count picks the upper
// middle, e.g. {3, 1, 4, 2} sorts to {1, 2, 3, 4} and gives 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Row {
    std::string name;
    double ms;
    double peakMiB;
    long long count;
};

Row Measure(const std::string& self, const OpenWay& way, const Options& options) {
    MeasureInChild(self, way.name, options.file); // warm the page cache
    std::vector<double> times;
    std::vector<double> peaks;
    long long count = 0;
    for (int i = 0; i < options.runs; ++i) {
        Sample sample = MeasureInChild(self, way.name, options.file);
        times.push_back(sample.ms);
        peaks.push_back(sample.peakMiB);
        // Only the last run's count is kept, since every run opens the same file the same way.
        count = sample.count;
    }
    // Time is the median of the runs but memory the highest peak, so each row shows the worst
    // footprint seen.
    return Row{std::string(way.label), Median(times), *std::max_element(peaks.begin(), peaks.end()),
               count};
}

int Parent(const std::string& self, const Options& options) {
    BigContainerFacts facts = EnsureBigContainer(options.file, options.shape);
    const double fileMiB = static_cast<double>(facts.bytes) / (1024.0 * 1024.0);
    std::printf("container: %s, %.1f MiB, %u entries; median of %d runs each\n\n",
                options.file.c_str(), fileMiB, facts.entries, options.runs);
    std::printf("%-44s %10s %8s %12s %9s %10s\n", "", "median ms", "ratio", "peak MiB", "peak/file",
                "count");
    std::vector<Row> rows;
    for (const OpenWay& way : OpenWays()) {
        rows.push_back(Measure(self, way, options));
        const Row& row = rows.back();
        // Each row's time is divided by the row printed before it; the first row has none and is
        // divided by itself, giving 1.00x. Floor at 200 ms, then headless at 900 ms, gives 4.50x.
        double ratio = row.ms / rows[rows.size() > 1 ? rows.size() - 2 : 0].ms;
        std::printf("%-44s %10.1f %7.2fx %12.1f %8.2fx %10lld\n", row.name.c_str(), row.ms, ratio,
                    row.peakMiB, row.peakMiB / fileMiB, row.count);
        // Flushed per row so a result shows while the next way's children still run.
        std::fflush(stdout);
    }
    std::printf("\nratio: each row against the row above it (the floor against itself)\n");
    return 0;
}

} // namespace
} // namespace brindle::bench

// What --help prints.
constexpr const char* kHelp =
    "usage: brindle-bench-open [--runs N] [--file PATH] [--mib M] [--entries K]\n"
    "Times opening a big container, each run in a child process of its own: the\n"
    "floor (one read and a search for every entry tag), the headless open and\n"
    "walk, and the Qt window's open offscreen; prints the median of N runs (5 by\n"
    "default) and the peak memory of each, next to the floor.\n"
    "\n"
    "Writes the container to PATH, by default $TMPDIR/brindle-bench-big.xom (or\n"
    "/tmp/...), about M MiB (256) with K entries (400000), unless a container of\n"
    "that shape is there already; it is left there for the next run.\n";

int main(int argc, char** argv) {
    if (brindle::bench::AnswerHelp(argc, argv, kHelp))
        return 0;
    using namespace brindle::bench;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Exactly three words led by "--child" make this process a measured child: it runs one way,
    // prints its line and exits with RunOpenWay's status.
    if (args.size() == 3 && args[0] == "--child")
        return RunOpenWay(args[1], std::string(args[2]), argc, argv);

    Options options;
    options.file = std::filesystem::temp_directory_path() / "brindle-bench-big.xom";
    // Words are read as flag and value pairs; --runs is clamped to at least 1, so "--runs 0" or a
    // non-number gives one run, and --mib becomes bytes, e.g. 256 << 20 = 268435456.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        std::string value(args[i + 1]);
        if (args[i] == "--runs")
            options.runs = std::max(1, std::atoi(value.c_str()));
        else if (args[i] == "--file")
            options.file = value;
        else if (args[i] == "--mib")
            options.shape.targetBytes = std::strtoull(value.c_str(), nullptr, 10) << 20;
        else if (args[i] == "--entries")
            options.shape.entries = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else {
            std::fprintf(stderr, "usage: brindle-bench-open [--runs N] [--file PATH] [--mib M] "
                                 "[--entries K]\n");
            return 2;
        }
    }
    // Children start from /proc/self/exe, the running binary, so they measure exactly this build;
    // this relies on Linux's procfs.
    return Parent(std::filesystem::read_symlink("/proc/self/exe").string(), options);
}
