/*
 * Draws one status line on the error stream, returning to its start with a carriage return each
 * time so the next draw overwrites it. Update throttles by the clock given to the constructor, and
 * Clear, also run by the destructor, blanks the line. drawnWidth_ links the two: it pads a shorter
 * line over the old one's tail and tells Clear how much to blank.
 */
#include "cli/progress_line.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace brindle::cli {
namespace {

// At most one redraw per 100 ms, apart from the final entry.
constexpr auto kMinInterval = std::chrono::milliseconds(100);

// Binary megabytes to one decimal: 1572864 bytes gives "1.5 MiB".
std::string Megabytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

} // namespace

ProgressLine::ProgressLine(std::ostream& err, bool enabled, std::function<Clock::time_point()> now)
    : err_(err), enabled_(enabled), now_(std::move(now)) {}

ProgressLine::~ProgressLine() {
    Clear();
}

void ProgressLine::Update(int64_t entriesDone, int64_t entriesTotal, uint64_t bytesWritten) {
    // Disabled, nothing is drawn and no time is recorded.
    if (!enabled_)
        return;
    const Clock::time_point now = now_();
    // The last entry is always drawn, so a run never ends on a stale count.
    if (lastDrawn_ && now - *lastDrawn_ < kMinInterval && entriesDone != entriesTotal)
        return;
    lastDrawn_ = now;
    std::string line = "extract: " + std::to_string(entriesDone) + " of " +
                       std::to_string(entriesTotal) + " entries, " + Megabytes(bytesWritten) +
                       " written";
    const size_t width = line.size();
    // Pads to the previous width so no old characters remain: a 38-character line after a
    // 40-character one gets 2 spaces. The unpadded width is what is kept.
    if (width < drawnWidth_)
        line.append(drawnWidth_ - width, ' ');
    drawnWidth_ = width;
    err_ << '\r' << line << std::flush;
}

void ProgressLine::Clear() {
    if (drawnWidth_ == 0)
        return;
    // Blanks the line, then returns to its start, so the next output begins at the first column.
    err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
    drawnWidth_ = 0;
}

} // namespace brindle::cli
