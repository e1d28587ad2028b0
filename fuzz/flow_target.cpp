// libFuzzer target: the viewer's whole headless flow over one input. The
// input is opened as a container, every node (up to a cap) is selected with
// the preview switch on and off, and every entry's .bin and every picture's
// .tga are built in memory exactly as the save handlers build them. Then the
// container is extracted into a scratch folder, with its output capped, and
// its thumbnail's picture is found from the input read as a stream.
//
// AppError is a refusal the user is told about and ends only the handler it
// came from. Anything else escaping a handler, a sanitizer report, or a
// broken invariant below is a finding.
#include "base/app_error.h"
#include "export/extract_all.h"
#include "export/save_data.h"
#include "export/save_image.h"
#include "export/tga_writer.h"
#include "headless/headless_window.h"
#include "inspect/decode_image.h"
#include "inspect/render_image.h"
#include "inspect/select_entry.h"
#include "io/output_folder.h"
#include "session/first_picture.h"
#include "window/form_create.h"
#include "window/run_state.h"
#include "xom/byte_reader.h"
#include "xom/entry_slot.h"
#include "xom/layout.h"
#include "xom/open_command.h"
#include "xom/read_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

namespace brindle {
namespace {

// Selecting is linear in an entry's bytes, but pictures can overlap, so both
// the nodes and the decoded pixel bytes per input are capped. The open and
// its walk always run whole.
constexpr int64_t kMaxSelectedNodes = 3000;
constexpr int64_t kPictureByteBudget = int64_t{24} << 20;
static_assert(kMaxSelectedNodes >= 2, "the spread keeps the first and the last node");
// At most 256 files and folders (each counts as 16 KiB at least) per input.
constexpr uint64_t kExtractByteBudget = uint64_t{4} << 20;

[[noreturn]] void Finding(const char* what, int line) {
    std::fprintf(stderr, "fuzz finding (flow_target.cpp:%d): %s\n", line, what);
    std::abort();
}
#define FLOW_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            Finding(#condition, __LINE__);                                                         \
    } while (0)

// Runs one handler; an AppError is a defined refusal, anything else escapes
// to libFuzzer as a crash.
template <typename Handler> bool Guarded(Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// What the header and the type table promise, read cheaply before the open,
// so the walk's listing can be checked against it.
struct HeaderPass {
    uint16_t typeCount = 0;
    std::optional<int32_t> imageType; // the last record named "XImage"
};

HeaderPass ReadHeader(const ByteReader& file) {
    HeaderPass header;
    header.typeCount = ReadTypeCount(file);
    for (uint32_t i = 0; i < header.typeCount; ++i) {
        if (ReadTypeRecord(file, i).name == kImageType)
            header.imageType = static_cast<int32_t>(i);
    }
    return header;
}

std::string TypeLabel(const ByteReader& file, int32_t type) {
    const TypeRecord record = ReadTypeRecord(file, static_cast<uint32_t>(type));
    const int count = record.name == kGraphSetType ? 1 : record.entryCount;
    return std::string(record.name) + "(" + std::to_string(count) + ")";
}

// The type listing and the entry index agree with the tree: every entry node
// has a slot whose bytes lie inside the file, flagged as an image exactly
// when its type is the remembered "XImage".
void CheckWalk(const RunState& state, const HeadlessWindow& window, const ByteReader& file,
               const HeaderPass& header) {
    const TreeStore& tree = window.Tree();
    FLOW_CHECK(tree.TopCount() == header.typeCount);
    const GridTable& grid = window.Grid();
    for (int32_t row = 1; row <= grid.ListedCount() && row < kMaxSelectedNodes; ++row)
        FLOW_CHECK(grid.Value(row).size() <= kMaxTextLength);
    const int64_t fileSize = state.FileSize;
    for (int32_t top = 0; top < tree.TopCount(); ++top) {
        const NodeRef typeNode{top, -1};
        // Rebuilding every label would cost as much as the listing itself.
        if (top < kMaxSelectedNodes) {
            const std::string label = tree.Text(typeNode);
            FLOW_CHECK(label == TypeLabel(file, top));
            FLOW_CHECK(label.size() <= kMaxTextLength + 7); // "(65535)"
        }
        FLOW_CHECK(SlotOfNode(state, tree.AbsoluteIndex(typeNode)) == nullptr);
        for (int32_t child = 0; child < tree.ChildCount(top); ++child) {
            const EntrySlot* slot = SlotOfNode(state, tree.AbsoluteIndex({top, child}));
            FLOW_CHECK(slot != nullptr);
            FLOW_CHECK(slot->size >= 4);
            FLOW_CHECK(slot->DataLength() == 0 ||
                       int64_t{slot->dataPosition} + slot->DataLength() <= fileSize);
            FLOW_CHECK((slot->isImage == 1) == (header.imageType == top));
        }
    }
}

// "Save selected data" as it builds its file: the dialog cancelled, so the
// proposed name is made and nothing is written, then the bytes it would
// write.
void SaveData(RunState& state, HeadlessWindow& window, const EntrySlot* slot) {
    Guarded([&] { Button2Click(state, window); });
    if (!slot)
        return;
    const std::span<const uint8_t> bin = EntryDataBytes(state, *slot);
    const std::span<const uint8_t> file = state.FileBytes();
    FLOW_CHECK(static_cast<int64_t>(bin.size()) == slot->DataLength());
    FLOW_CHECK(bin.empty() || (bin.data() >= file.data() &&
                               bin.data() + bin.size() <= file.data() + state.FileSize));
}

// "Save image as *.tga" as it builds its file: the dialog cancelled first,
// then its decode without blending and the encoding.
int64_t SaveImage(RunState& state, HeadlessWindow& window) {
    Guarded([&] { Button3Click(state, window); });
    FLOW_CHECK(state.SelectedImage.has_value());
    // The record decoded a moment ago for the preview; it decodes again, and
    // the window shows exactly the picture the decoder returns.
    const DecodedImage image = DecodeImage(
        state.FileBytes().first(static_cast<size_t>(state.FileSize)), *state.SelectedImage, false);
    FLOW_CHECK(image.Decoded());
    FLOW_CHECK(RenderImage(state, window, *state.SelectedImage, false));
    FLOW_CHECK(image.picture == window.CurrentPicture());
    const std::vector<uint8_t> tga = EncodeTga(image.picture);
    const auto pixels = static_cast<int64_t>(image.picture.Width()) * image.picture.Height();
    FLOW_CHECK(static_cast<int64_t>(tga.size()) ==
               static_cast<int64_t>(kTgaHeaderSize) + pixels * (image.picture.Depth() / 8));
    return pixels * 4;
}

// One node selected twice, preview on then off, and saved as the buttons
// would save it. Returns the picture bytes decoded.
int64_t SelectAndSave(RunState& state, HeadlessWindow& window, NodeRef node, bool previewAllowed) {
    const bool isEntry = !node.IsTop();
    const int64_t position = window.Tree().AbsoluteIndex(node);
    const EntrySlot* slot = isEntry ? SlotOfNode(state, position) : nullptr;
    const std::string positionText = window.NodeText(node) + " " + std::to_string(position) + "(" +
                                     std::to_string(window.NodeSiblingIndex(node)) + ")";
    int64_t decoded = 0;

    window.SelectNode(node);
    window.SetPreviewChecked(previewAllowed);
    Guarded([&] { TreeView1Change(state, window); });
    const bool pictureShown = isEntry && slot && slot->isImage == 1 && previewAllowed &&
                              !window.TextVisible() && window.SaveImageEnabled();
    if (pictureShown) {
        FLOW_CHECK(state.SelectedImage == slot->dataPosition);
        FLOW_CHECK(window.PictureWidth() <= 512 && window.PictureHeight() <= 512);
        FLOW_CHECK(window.StatusText(state.MainPanel) == window.NodeText(node));
        decoded += int64_t{window.PictureWidth()} * window.PictureHeight() * 4;
    } else if (isEntry) {
        FLOW_CHECK(window.TextVisible() && !window.SaveImageEnabled());
        const int64_t shown = slot ? slot->DataLength() : 0;
        FLOW_CHECK(window.Text().LineCount() == shown / 8 + 1);
        if (shown <= 4096)
            FLOW_CHECK(static_cast<int64_t>(FullText(window.Text()).size()) == 4 * shown);
    }
    if (!pictureShown)
        FLOW_CHECK(window.StatusText(state.MainPanel) == positionText);

    SaveData(state, window, slot);
    if (window.SaveImageEnabled())
        decoded += SaveImage(state, window);

    window.SetPreviewChecked(false);
    Guarded([&] { TreeView1Change(state, window); });
    if (isEntry)
        FLOW_CHECK(window.TextVisible() && !window.SaveImageEnabled());
    FLOW_CHECK(window.StatusText(state.MainPanel) == positionText);
    return decoded;
}

// Every node while there are few enough, else an even spread that keeps the
// first and the last.
std::vector<int64_t> NodesToSelect(int64_t nodeCount) {
    std::vector<int64_t> nodes;
    if (nodeCount <= kMaxSelectedNodes) {
        for (int64_t k = 0; k < nodeCount; ++k)
            nodes.push_back(k);
        return nodes;
    }
    for (int64_t i = 0; i < kMaxSelectedNodes; ++i)
        nodes.push_back(i * (nodeCount - 1) / (kMaxSelectedNodes - 1));
    return nodes;
}

namespace fs = std::filesystem;

// The folder extraction writes into, made once per process beside nothing
// else of the fuzzer's: its parent is a fresh folder of its own, so any file
// that escapes it shows. It lies in memory where it can: the disk's speed is
// not what is fuzzed.
class Scratch {
public:
    Scratch() {
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "brindle-fuzz-XXXXXX").string();
        FLOW_CHECK(mkdtemp(pattern.data()) != nullptr);
        parent_ = pattern;
        out_ = parent_ / "out";
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(parent_, ignored);
    }
    const fs::path& Out() const { return out_; }
    const fs::path& Parent() const { return parent_; }

private:
    fs::path parent_;
    fs::path out_;
};

// Extraction into an emptied folder: every file it reports lies two levels
// inside that folder and is a regular file there, nothing else is made, no
// temporary file stays (and no name looks like one), and nothing can fail
// but a full disk.
void Extract(const RunState& state, const HeadlessWindow& window) {
    static Scratch scratch;
    std::error_code error;
    fs::remove_all(scratch.Out(), error);
    FLOW_CHECK(!error);

    std::vector<std::string> written;
    ExtractListener listener{[&](const std::string& path) { written.push_back(path); }, nullptr,
                             nullptr};
    ExtractOptions options;
    options.maxOutputBytes = kExtractByteBudget;
    const ExtractReport report =
        ExtractAll(state, window, scratch.Out().string(), options, listener);
    FLOW_CHECK(report.errors == 0 || report.stopped == ExtractReport::Stop::DiskFull);
    FLOW_CHECK(report.written == static_cast<int64_t>(written.size()));
    FLOW_CHECK(report.bytesWritten <= kExtractByteBudget);

    const std::string inside = scratch.Out().string() + "/";
    for (const std::string& path : written) {
        FLOW_CHECK(path.starts_with(inside));
        const fs::path relative = fs::path(path).lexically_relative(scratch.Out());
        FLOW_CHECK(std::distance(relative.begin(), relative.end()) == 2);
        FLOW_CHECK(*relative.begin() != ".." && *relative.begin() != ".");
        struct stat info {};
        FLOW_CHECK(lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode));
    }
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.Out())) {
        FLOW_CHECK(!entry.path().filename().string().starts_with(io::kTemporaryPrefix));
        if (entry.is_regular_file())
            ++files;
    }
    FLOW_CHECK(files == written.size());
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Parent()))
        FLOW_CHECK(entry.path() == scratch.Out());
}

// The picture found from the input's first bytes, read in small steps so
// that every way of running out of them is met, is the whole input's.
void CheckThumbnail(std::span<const uint8_t> input) {
    ContainerSession session;
    session.OpenBytes(input, "fuzz\\input.xom");
    const std::optional<Picture> whole = FirstPicture(session);
    for (const int64_t firstRead : {int64_t{64}, kFirstPictureRead}) {
        const StreamedPicture streamed = FirstPictureOfBytes(input, firstRead);
        FLOW_CHECK(streamed.picture == whole);
        FLOW_CHECK(streamed.bytesRead <= static_cast<int64_t>(input.size()));
        FLOW_CHECK(whole.has_value() || streamed.errors == session.Errors());
    }
}

void RunFlow(std::span<const uint8_t> input) {
    const ByteReader file(input);
    const HeaderPass header = ReadHeader(file);

    RunState state;
    HeadlessWindow window;
    FormCreate(state, window);
    Guarded([&] { LoadContainer(state, window, "fuzz\\input.xom", FileBufferOf(input)); });
    FLOW_CHECK(state.FileSize == static_cast<int32_t>(input.size()));
    CheckWalk(state, window, file, header);

    int64_t decoded = 0;
    for (int64_t k : NodesToSelect(window.Tree().NodeCount())) {
        const std::optional<NodeRef> node = window.Tree().NodeAt(k);
        FLOW_CHECK(node.has_value());
        decoded += SelectAndSave(state, window, *node, decoded < kPictureByteBudget);
    }
    Extract(state, window);
    CheckThumbnail(input);
}

} // namespace
} // namespace brindle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    brindle::RunFlow(std::span<const uint8_t>(data, size));
    return 0;
}
