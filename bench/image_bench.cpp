// Decoding and blending a 512 x 512 32-bit picture, the largest record the
// preview accepts, next to a plain copy of the same bytes.
//
//   brindle-bench-image [--runs N]

#include "bench/help_option.h"
#include "inspect/decode_image.h"
#include "inspect/pixel_rows.h"
#include "testing/xom_builder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace brindle {
namespace {

using fixture::Bytes;
using Clock = std::chrono::steady_clock;

// Each pixel is 32-bit, so one picture is 512 × 512 × 4 = 1,048,576 bytes.
constexpr int kSide = 512;
// One 60 Hz frame is about 16.67 ms; Print gives each median as a percentage of it.
constexpr double kFrameMs = 1000.0 / 60.0;
// The record starts right after the four tag bytes that RecordFile puts first.
constexpr uint32_t kRecordPosition = 4;

struct Figures {
    double medianMs;
    double minMs;
};

// One untimed call first, then runs timed calls. After sorting, the median is the element at size
// / 2 (the upper middle when the count is even) and the fastest is the first. main guarantees runs
// ≥ 1, so times is never empty.
Figures Measure(int runs, const std::function<void()>& work) {
    work(); // warm caches and allocations
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

// Colours and alpha all vary, so every blend branch and rounding case runs.
Bytes RecordFile() {
    fixture::ImageSpec imageSpec{kSide, kSide, 0, 4, 1, 1, {}};
    imageSpec.pixels.resize(size_t{kSide} * kSide * 4);
    // A linear congruential sequence; each pixel byte is bits 16–23 of the state, so the content
    // is the same on every run.
    uint32_t seed = 12345;
    for (uint8_t& byte : imageSpec.pixels) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    Bytes file = {'C', 'T', 'N', 'R'};
    Bytes record = fixture::ImageEntry(imageSpec);
    file.insert(file.end(), record.begin(), record.end());
    return file;
}

void Print(const char* what, Figures figures, Figures baseline) {
    std::printf("%-44s %9.3f ms %9.3f ms %8.2fx %7.1f%%\n", what, figures.medianMs, figures.minMs,
                figures.medianMs / baseline.medianMs, 100.0 * figures.medianMs / kFrameMs);
}

int Run(int runs) {
    const Bytes file = RecordFile();
    const size_t blockBytes = size_t{kSide} * kSide * 4;
    // The pixel bytes are taken to be the last blockBytes of the file.
    const uint8_t* block = file.data() + file.size() - blockBytes;
    const size_t rowBytes = size_t{kSide} * 4;
    std::vector<uint8_t> target(blockBytes);
    // Every measurement adds a byte of its result here, and the total is printed, so none of the
    // work is left unused.
    unsigned sink = 0;

    Figures copy = Measure(runs, [&] {
        std::memcpy(target.data(), block, blockBytes);
        sink += target[blockBytes / 2];
    });
    Figures rows = Measure(runs, [&] {
        // Source row y goes to target row 511 − y, so the rows are written bottom-up. Each row
        // also gets its own checker flag.
        for (int y = 0; y < kSide; ++y) {
            const auto row = static_cast<size_t>(y);
            BlendRow32({block + row * rowBytes, rowBytes},
                       {target.data() + (kSide - 1 - row) * rowBytes, rowBytes},
                       CheckerRowStartsLight(y));
        }
        sink += target[blockBytes / 2];
    });
    // This flag is ANDed over every decode, so one refused decode fails the whole benchmark.
    bool drawn = true;
    Figures blended = Measure(runs, [&] {
        // The third argument chooses the blended decode (true) or the unblended one (false),
        // matching the row labels.
        DecodedImage image = DecodeImage(file, kRecordPosition, true);
        drawn &= image.Decoded();
        sink += image.picture.Row(kSide / 2)[0];
    });
    Figures plain = Measure(runs, [&] {
        DecodedImage image = DecodeImage(file, kRecordPosition, false);
        drawn &= image.Decoded();
        sink += image.picture.Row(kSide / 2)[0];
    });
    // Checked only after all the timing, so that a refusal still exits with status 1 before any
    // figures are printed.
    if (!drawn) {
        std::fprintf(stderr, "the record was refused\n");
        return 1;
    }

    std::printf("512 x 512 x 32-bit record (%zu pixel bytes), %d runs; frame = 1/60 s\n",
                blockBytes, runs);
    std::printf("%-44s %12s %12s %9s %8s\n", "", "median", "fastest", "vs copy", "frame");
    Print("baseline: plain copy of the pixel bytes", copy, copy);
    Print("blend rows alone (BlendRow32)", rows, copy);
    Print("DecodeImage, blended (the preview's decode)", blended, copy);
    Print("DecodeImage, unblended (the save's decode)", plain, copy);
    std::printf("(checksum %u)\n", sink);
    return 0;
}

} // namespace
} // namespace brindle

// What --help prints.
constexpr const char* kHelp =
    "usage: brindle-bench-image [--runs N]\n"
    "Times decoding a 512 x 512 32-bit picture, the largest record the preview\n"
    "accepts, blended and unblended, and blending its rows alone, next to a plain\n"
    "copy of the same bytes: the median and fastest of N runs (31 by default).\n"
    "\n"
    "Writes no file.\n";

int main(int argc, char** argv) {
    if (brindle::bench::AnswerHelp(argc, argv, kHelp))
        return 0;
    // Any argument other than --runs N exits with status 2.
    int runs = 31;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            // A non-number gives atoi's 0, which the check below rejects.
            runs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
            return 2;
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "--runs needs a positive count\n");
        return 2;
    }
    return brindle::Run(runs);
}
