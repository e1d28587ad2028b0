// Memory and time on hostile containers, each command in a process of its
// own: peak resident memory of brindle-cli's commands and of the viewer's
// open against the bound 64 MiB + 2 x the file + 48 bytes per tree node; the
// time from clicking a 200 MB entry to its first lines on screen, next to a
// small entry's; and the open benchmark's peak memory against its file.
//
//   brindle-bench-memory [--quick] [--folder DIR]
#include "bench/big_container.h"
#include "bench/help_option.h"
#include "bench/hostile_containers.h"
#include "bench/open_runs.h"
#if defined(BRINDLE_BENCH_QT)
#include "bench/select_runs.h"
#endif
#include "testing/child_process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::bench {
namespace {

namespace fs = std::filesystem;

// Divides byte counts into the MiB used by every bound and column.
constexpr double kMiB = 1024.0 * 1024.0;

// status stays −1 and the figures stay 0 unless RunProcess fills them in.
struct Measured {
    double peakMiB = 0;
    double ms = 0;
    int status = -1;
    std::string out; // the first line printed
};

// Runs program with args in a child, its stdout kept (the first line) or
// discarded; peak resident memory from the kernel's accounting.
Measured RunProcess(const std::vector<std::string>& words, bool keepOut) {
    // The first word is the program and the rest are its arguments, so words must not be empty.
    // stderr is passed straight through.
    fixture::ChildRun child(words.front(),
                            std::vector<std::string>(words.begin() + 1, words.end()));
    child.out = keepOut ? fixture::ChildOutput::Capture() : fixture::ChildOutput::Discard();
    child.err = fixture::ChildOutput::Inherit();
    const fixture::ChildResult run = fixture::RunChild(child);
    Measured measured;
    measured.ms = run.wallMs;
    measured.peakMiB = run.peakMiB;
    measured.status = run.exitStatus;
    // Keeps the first line together with its newline, or the whole output when there is no
    // newline.
    const size_t lineEnd = run.out.find('\n');
    measured.out = lineEnd == std::string::npos ? run.out : run.out.substr(0, lineEnd + 1);
    return measured;
}

// self is this program's own path, so that it can start itself in its --child and --select roles.
struct Context {
    std::string self;
    std::string cli = BRINDLE_CLI_PATH;
    fs::path folder;
    bool quick = false;
};

// "yes" when the peak is at or under the bound, and a nonzero exit status is flagged as failed.
void PrintRow(const std::string& what, const Measured& m, double bound) {
    std::printf("  %-34s %9.1f %9.1f  %-4s %9.0f%s\n", what.c_str(), m.peakMiB, bound,
                m.peakMiB <= bound ? "yes" : "NO", m.ms, m.status == 0 ? "" : "  (failed)");
}

int HostileCases(const Context& context) {
    std::printf("Hostile containers: peak resident memory (MiB) against 64 MiB + 2 x file + 48 B "
                "per tree node\n");
    for (const HostileCase& hostile : WriteHostileCases(context.folder, context.quick)) {
        const double fileMiB = static_cast<double>(fs::file_size(hostile.file)) / kMiB;
        // The node count, from an open of its own.
        Measured headless =
            RunProcess({context.self, "--child", "headless", hostile.file.string()}, true);
        // These start at zero, so if the child's line does not parse, the bound falls back to 64
        // MiB + 2 × the file.
        double ms = 0;
        double peak = 0;
        long long nodes = 0;
        std::sscanf(headless.out.c_str(), "%lf %lf %lld", &ms, &peak, &nodes);
        // For example, a 16 MiB file with 1,000,000 nodes gives 64 + 32 + 45.8 ≈ 141.8 MiB.
        const double bound = 64 + 2 * fileMiB + 48.0 * static_cast<double>(nodes) / kMiB;
        std::printf("\n%s: %.1f MiB, %lld nodes, bound %.1f MiB\n", hostile.name.c_str(), fileMiB,
                    nodes, bound);
        std::printf("  %-34s %9s %9s  %-4s %9s\n", "", "peak MiB", "bound", "ok", "ms");
#if defined(BRINDLE_BENCH_QT)
        PrintRow("viewer: open",
                 RunProcess({context.self, "--child", "qt", hostile.file.string()}, false), bound);
#endif
        // Each command runs on the file in its own child process, with its output discarded.
        for (const char* command : {"status", "strings", "tree", "details"})
            PrintRow(std::string("brindle-cli ") + command,
                     RunProcess({context.cli, command, hostile.file.string()}, false), bound);
        // Only cases with a big-entry node get here. Their show and save-bin bound leaves out the
        // per-node term.
        if (hostile.bigEntryNode >= 0) {
            const std::string node = std::to_string(hostile.bigEntryNode);
            const double entryBound = 64 + 2 * fileMiB;
            PrintRow("brindle-cli show " + node,
                     RunProcess({context.cli, "show", hostile.file.string(), node}, false),
                     entryBound);
            // The saved copy is removed straight away, so it does not build up in the folder
            // across cases.
            const fs::path saved = context.folder / "saved.bin";
            PrintRow(
                "brindle-cli save-bin " + node,
                RunProcess({context.cli, "save-bin", hostile.file.string(), node, saved.string()},
                           false),
                entryBound);
            fs::remove(saved);
        }
        // Flushed after each case, so results show up while the long runs are still going.
        std::fflush(stdout);
    }
    return 0;
}

#if defined(BRINDLE_BENCH_QT)
// The child prints milliseconds as one number; atof gives 0 if that line does not parse.
double SelectionMs(const Context& context, const fs::path& file, int64_t node) {
    Measured m = RunProcess({context.self, "--select", file.string(), std::to_string(node)}, true);
    return std::atof(m.out.c_str());
}

void SelectionTime(const Context& context) {
    const std::vector<HostileCase> cases = WriteHostileCases(context.folder, context.quick);
    // The big-entry case is the one WriteHostileCases pushes last. Its files already exist from
    // HostileCases, so nothing is rewritten.
    const HostileCase& big = cases.back();
    const double entryMs = SelectionMs(context, big.file, big.bigEntryNode);
    // Node 0 is the baseline for the same file.
    const double typeMs = SelectionMs(context, big.file, 0);
    std::printf("\nViewer: from the click to the text view's first lines painted, offscreen\n");
    std::printf("  %-44s %9.1f ms\n", (big.name + ", its entry").c_str(), entryMs);
    std::printf("  %-44s %9.1f ms\n", "baseline: its type node (nothing to show)", typeMs);
}
#endif

void OpenRatio(const Context& context) {
    BigContainerShape shape;
    // Quick mode shrinks the container to about 4 MiB with 4,000 entries and writes it under a
    // name of its own, so it never shares a file with a full run.
    if (context.quick) {
        shape.targetBytes = 4u << 20;
        shape.entries = 4000;
    }
    const fs::path file =
        fs::temp_directory_path() /
        (context.quick ? "brindle-bench-memory-open.xom" : "brindle-bench-big.xom");
    const BigContainerFacts facts = EnsureBigContainer(file, shape);
    const double fileMiB = static_cast<double>(facts.bytes) / kMiB;
    std::printf("\nOpen benchmark container: %.1f MiB, %u entries\n", fileMiB, facts.entries);
    std::printf("  %-44s %9s %9s\n", "", "peak MiB", "peak/file");
    // Each open way runs in its own child. Only the second number on its line, the peak, is used,
    // and it is printed as a ratio to the file size.
    for (const OpenWay& way : OpenWays()) {
        Measured m =
            RunProcess({context.self, "--child", std::string(way.name), file.string()}, true);
        double ms = 0;
        double peak = 0;
        long long count = 0;
        std::sscanf(m.out.c_str(), "%lf %lf %lld", &ms, &peak, &count);
        std::printf("  %-44s %9.1f %8.2fx\n", std::string(way.label).c_str(), peak, peak / fileMiB);
    }
}

} // namespace
} // namespace brindle::bench

// What --help prints.
constexpr const char* kHelp =
    "usage: brindle-bench-memory [--quick] [--folder DIR]\n"
    "Measures peak memory on hostile containers, each command in a process of its\n"
    "own: brindle-cli's commands and the viewer's open against their bound of\n"
    "64 MiB + 2 x the file + 48 bytes per tree node; the time from clicking a\n"
    "200 MB entry to its first lines on screen, next to a type node's; and the\n"
    "peak memory of the open benchmark's ways on its container. --quick makes\n"
    "every container small, for a smoke run.\n"
    "\n"
    "Writes the hostile containers (about 470 MB; small with --quick) into DIR,\n"
    "by default $TMPDIR/brindle-bench-hostile (or /tmp/...), and the open\n"
    "benchmark's container to $TMPDIR/brindle-bench-big.xom (256 MiB; with\n"
    "--quick brindle-bench-memory-open.xom, 4 MiB), and leaves them there for the\n"
    "next run; each command's output goes to $TMPDIR/brindle-bench-memory.out.\n";

int main(int argc, char** argv) {
    if (brindle::bench::AnswerHelp(argc, argv, kHelp))
        return 0;
    using namespace brindle::bench;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // The child roles are picked out before option parsing, and only when there are exactly three
    // arguments.
    if (args.size() == 3 && args[0] == "--child")
        return RunOpenWay(args[1], std::string(args[2]), argc, argv);
#if defined(BRINDLE_BENCH_QT)
    if (args.size() == 3 && args[0] == "--select") {
        std::printf("%.3f\n",
                    SelectInQtWindow(std::string(args[1]), std::atoll(args[2].data()), argc, argv));
        return 0;
    }
#endif
    Context context;
    // Reads the running program's path through Linux's /proc, so this benchmark only runs there.
    context.self = std::filesystem::read_symlink("/proc/self/exe").string();
    context.folder = std::filesystem::temp_directory_path() / "brindle-bench-hostile";
    // Any argument that is not recognised exits with status 2 before anything is written.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--quick") {
            context.quick = true;
        } else if (args[i] == "--folder" && i + 1 < args.size()) {
            context.folder = std::string(args[++i]);
        } else {
            std::fprintf(stderr, "usage: brindle-bench-memory [--quick] [--folder DIR]\n");
            return 2;
        }
    }
    // HostileCases writes the hostile files that SelectionTime then reuses.
    HostileCases(context);
#if defined(BRINDLE_BENCH_QT)
    SelectionTime(context);
#endif
    OpenRatio(context);
    return 0;
}
