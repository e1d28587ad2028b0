#pragma once
// Batch extraction: every entry of the opened file saved as "Save selected
// data" saves it, and every image entry whose record decodes also saved as
// "Save image as *.tga" saves it, one folder per type record.
//
// ExtractAll writes into dir (made when missing; files already there are
// replaced): dir/<type folder>/<EntryFileName of the label> for each entry
// and, beside it, <TgaDefaultName of the label> for each image entry whose
// record decodes (as PNG: that name with ".png" for its final ".tga", and no
// file for a picture of width or height 0, which PNG cannot hold). Names are
// converted to UTF-8 and made safe and unique. A file or folder that cannot
// be made is reported and skipped; the rest go on. The window is only read:
// its tree gives the entries and their labels.

#include "app/ops/run_state.h"
#include "app/ops/window_ops.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

struct ExtractReport {
    int64_t written = 0;
    int64_t errors = 0; // failures reported; a folder that fails counts once
};

struct ExtractListener {
    std::function<void(const std::string& path)> written;
    // The message as an error box would show it, before its full stop.
    std::function<void(const std::string& message)> failed;
    // After each entry: entries handled and their total, bytes written so far.
    std::function<void(int64_t entriesDone, int64_t entriesTotal, uint64_t bytesWritten)> progress;
};

struct ExtractOptions {
    // Extraction stops before its output passes this many bytes. nullopt:
    // 16 times the container's size plus 1 GiB; 0: no limit.
    std::optional<uint64_t> maxOutputBytes;
    // Pictures are written as PNG instead of TGA.
    bool picturesAsPng = false;
    // Only entries whose node text this accepts are written (with their
    // pictures); empty: every entry.
    std::function<bool(std::string_view label)> keep;
};

ExtractReport ExtractAll(const RunState& state, const WindowOps& window, const std::string& dir,
                         const ExtractOptions& options, const ExtractListener& listener);

} // namespace brindle
