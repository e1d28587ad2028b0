#pragma once
// Batch extraction: every entry of the opened file saved as "Save selected
// data" saves it, and every image entry whose record decodes also saved as
// "Save image as *.tga" saves it, one folder per type record.

#include "export/output_sink.h"
#include "window/run_state.h"
#include "window/window_ops.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

// Every file and every folder made counts as at least this many bytes
// against the output limit, so a container of many tiny entries or empty
// types is bounded too: file systems set one inode aside per 16 KiB
// (mke2fs's default), so tinier files would run out of inodes before the
// disk fills. A picture's file counts as at least its decoded pixels, which
// are charged as they are decoded, written or not.
inline constexpr uint64_t kFileChargeBytes = 16 * 1024;

// Compressing a picture into a PNG costs about as much as writing eight
// times its pixels (zlib's deflate against a plain copy): with PNG pictures
// each picture's pixels count this many times more, so records that share
// their pixels cost a PNG run no more time than a TGA run.
inline constexpr uint64_t kPngCompressionCharge = 8;

struct ExtractReport {
    int64_t written = 0;
    int64_t errors = 0; // failures reported; a folder that fails counts once
    uint64_t bytesWritten = 0;
    // Pixel bytes of the pictures decoded (width x height x 3 or 4 each),
    // which count against the limit too.
    uint64_t pixelBytesDecoded = 0;
    // The limit in force (0: none) and whether the run stopped at it.
    uint64_t outputLimit = 0;
    enum class Stop {
        None,
        DiskFull,    // no space, no quota left, or a read-only file system: reported
        OutputLimit, // the next file would have passed outputLimit: not reported
    };
    Stop stopped = Stop::None;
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

// The limit when none is given: 16 times the container's size plus 1 GiB.
uint64_t DefaultOutputLimit(int64_t containerSize);

// Writes into sink: <type folder>/<EntryFileName of the label> for each
// entry and, beside it, <TgaDefaultName of the label> for each image entry
// whose record decodes (as PNG: that name with ".png" for its final ".tga",
// and no file for a picture of width or height 0, which PNG cannot hold).
// Names are converted to UTF-8 and made safe and unique. A file or folder
// that cannot be made is reported with its path under the sink's root and
// the reason, and skipped; the rest go on. A failure that ends writing (a
// full disk, an exhausted quota, a read-only file system) stops the run at
// once, as does the output limit. The window is only read: its tree gives
// the entries and their labels.
ExtractReport ExtractAll(const RunState& state, const WindowOps& window, OutputSink& sink,
                         const ExtractOptions& options, const ExtractListener& listener);

// The same into the folder dir on the disk (made when missing; files already
// there are replaced), through a FolderSink: everything inside dir is made
// relative to it without following a link, so a link, or anything but a
// folder, where a type folder goes is refused, and so is anything but a
// regular file where a file goes; each file is written under a temporary
// name and renamed into place. A dir that cannot be opened or made is
// reported as a folder that cannot be made, and nothing is written.
ExtractReport ExtractAll(const RunState& state, const WindowOps& window, const std::string& dir,
                         const ExtractOptions& options, const ExtractListener& listener);

} // namespace brindle
