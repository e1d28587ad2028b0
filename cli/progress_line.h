#pragma once
// A progress line for long runs, drawn on a terminal's standard error: one
// line rewritten in place, at most a few times a second, and wiped at the
// end so the output that follows starts on a clean line.

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

namespace brindle::cli {

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // Draws nothing at all unless enabled.
    ProgressLine(std::ostream& err, bool enabled,
                 std::function<Clock::time_point()> now = Clock::now);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(int64_t entriesDone, int64_t entriesTotal, uint64_t bytesWritten);
    // Wipes the line, if one was drawn.
    void Clear();

private:
    std::ostream& err_;
    bool enabled_;
    std::function<Clock::time_point()> now_;
    std::optional<Clock::time_point> lastDrawn_;
    size_t drawnWidth_ = 0;
};

} // namespace brindle::cli
