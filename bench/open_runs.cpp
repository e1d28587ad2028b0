/*
 * The child side of the open benchmark: each named way opens the file and returns a count,
 * RunOpenWay times it and prints "ms peakMiB count" for the parent to parse. The Qt way exists
 * only under BRINDLE_BENCH_QT and times itself, filling ms through its reference.
 */
#include "bench/open_runs.h"

#include "headless/headless_window.h"
#include "window/form_create.h"
#include "xom/open_command.h"
#include "xom/read_file.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace brindle::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The least any open can do: read the file into one buffer and find every
// entry tag.
long long Floor(const std::string& file) {
    ByteBlock buffer = ReadWholeFile(file);
    const uint8_t* at = buffer.data();
    const uint8_t* end = buffer.data() + buffer.size() - 1;
    long long tags = 0;
    // Each hit moves the search past its four bytes, so tags are counted without overlap.
    while (const void* hit = memmem(at, static_cast<size_t>(end - at), "CTNR", 4)) {
        ++tags;
        at = static_cast<const uint8_t*>(hit) + 4;
    }
    return tags;
}

long long Headless(const std::string& file) {
    RunState state;
    HeadlessWindow window;
    FormCreate(state, window);
    // The file is queued as the answer to the window's next dialog before Button1Click; the count
    // is the tree's node count afterwards.
    window.AnswerNextDialog(file);
    Button1Click(state, window);
    return window.Tree().NodeCount();
}

} // namespace

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // VmHWM is the peak resident size in kB, e.g. "VmHWM:   524288 kB" gives 524288 / 1024 = 512
    // MiB; 0 when the line is absent.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

std::span<const OpenWay> OpenWays() {
    // Static, so the returned span stays valid for the whole program; its order is the order of
    // the printed rows.
    static constexpr std::array ways {
        OpenWay{"floor", "(a) read + memmem every tag (floor)"},
            OpenWay{"headless", "(b) headless open and walk"},
#if defined(BRINDLE_BENCH_QT)
            OpenWay{"qt", "(c) Qt window open, offscreen"},
#endif
    };
    return ways;
}

int RunOpenWay(std::string_view name, const std::string& file, [[maybe_unused]] int argc,
               [[maybe_unused]] char** argv) {
    long long count = 0;
    double ms = 0;
    if (name == "floor" || name == "headless") {
        // Only the open is timed, not process start or the PeakMiB read.
        auto start = Clock::now();
        count = name == "floor" ? Floor(file) : Headless(file);
        ms = MsSince(start);
#if defined(BRINDLE_BENCH_QT)
    } else if (name == "qt") {
        count = OpenInQtWindow(file, argc, argv, ms);
#endif
    } else {
        // An unknown way exits with 2, which MeasureInChild turns into a failed benchmark.
        std::fprintf(stderr, "no such way: %.*s\n", static_cast<int>(name.size()), name.data());
        return 2;
    }
    std::printf("%.3f %.1f %lld\n", ms, PeakMiB(), count);
    return 0;
}

} // namespace brindle::bench
