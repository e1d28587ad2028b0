#include "xom/open_command.h"

#include "xom/byte_reader.h"
#include "xom/container_labels.h"
#include "xom/detail_lines.h"
#include "xom/layout.h"
#include "xom/read_file.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace brindle {
namespace {

// Hands the collected detail lines to the text view, only when they changed:
// at most a handful of types contribute lines, so this stays cheap however
// many types the file lists.
class DetailText {
public:
    DetailText(WindowOps& window, std::shared_ptr<const ContainerLabels> labels)
        : window_(window), lines_(std::move(labels)) {}
    void Append(uint32_t type, int64_t tag, std::string_view line) {
        lines_.Append(type, tag, line);
    }
    void Publish() {
        if (published_ && publishedCount_ == lines_.Count())
            return;
        window_.TextShow(lines_.Text());
        published_ = true;
        publishedCount_ = lines_.Count();
    }

private:
    WindowOps& window_;
    DetailLinesBuilder lines_;
    bool published_ = false;
    size_t publishedCount_ = 0;
};

class Walk {
public:
    Walk(RunState& state, WindowOps& window, std::shared_ptr<const ContainerLabels> labels)
        : state_(state), window_(window), labels_(std::move(labels)), file_(labels_->File()),
          details_(window, labels_) {}

    void Run() {
        try {
            ListTypes();
            int64_t firstTag = FillStringTable();
            WalkEntries(firstTag);
        } catch (...) {
            details_.Publish();
            throw;
        }
        details_.Publish();
    }

private:
    void ListTypes() {
        uint16_t n = ReadTypeCount(file_);
        state_.TypeCounts.assign(n, 0);
        state_.TypeNodes.assign(n, NodeRef{});
        for (uint32_t i = 0; i < n; ++i) {
            TypeRecord record = ReadTypeRecord(file_, i);
            state_.TypeCounts[i] = record.OwnedEntries();
            state_.TypeNodes[i] = window_.TreeAddTop(i);
        }
    }

    int64_t FillStringTable() {
        const StringBlock& block = labels_->Strings();
        std::string counts = "Strings: (" + std::to_string(block.count) + ")";
        window_.StatusSetText(state_.InfoPanel, counts);
        window_.GridShow(labels_->Rows());
        window_.StatusSetText(state_.InfoPanel,
                              counts + " - (" + std::to_string(block.dataSize) + ")");
        return block.EntriesStart();
    }

    void WalkEntries(int64_t position) {
        int64_t node = 0;
        for (size_t type = 0; type < state_.TypeCounts.size(); ++type) {
            for (int32_t e = 0; e < state_.TypeCounts[type]; ++e) {
                if (!EntryStep(static_cast<uint32_t>(type), position, node))
                    return;
            }
            ++node;
            details_.Publish();
        }
    }

    // False once the file's last entry has been recorded.
    bool EntryStep(uint32_t type, int64_t& position, int64_t& node) {
        // A detail line is made here once, so that its errors end the walk
        // where they arise; the tree makes it again whenever it shows it.
        // Other labels cannot fail and are only made when shown.
        if (labels_->Roles().KindOf(type)) {
            std::string line = labels_->EntryLabel(type, position);
            details_.Append(type, position, line);
        }
        window_.TreeAddChild(state_.TypeNodes[type], static_cast<uint32_t>(position));

        ++node;
        EntrySlot& slot = state_.EntryIndex.Grow(static_cast<size_t>(node));
        slot.isImage = labels_->Roles().IsImage(type) ? 1 : 0;
        slot.dataPosition = static_cast<uint32_t>(position + kEntryDataOffset);
        std::optional<int64_t> next = FindNextTag(file_, position, state_.FileSize);
        if (!next) {
            // The file's last entry: its data run to the file's end.
            slot.size = static_cast<int32_t>(std::max<int64_t>(state_.FileSize - position, 4));
            return false;
        }
        slot.size = static_cast<int32_t>(*next);
        window_.StatusSetText(state_.MainPanel, std::to_string(node));
        window_.RepaintNow();
        position += *next;
        return true;
    }

    RunState& state_;
    WindowOps& window_;
    std::shared_ptr<const ContainerLabels> labels_;
    const ByteReader& file_;
    DetailText details_;
};

} // namespace

std::string OpenedCaption(std::string_view path) {
    size_t cut = path.find_last_of("\\/");
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    return "Brindle v1.5 by Tolvanek - [" + std::string(name) + "]";
}

void Button1Click(RunState& state, WindowOps& window) {
    if (!window.DialogExecute(FileDialog::Open))
        return;
    std::string path = window.DialogFileName(FileDialog::Open);
    // Read before touching anything: a file that cannot be read leaves the
    // current state as it was.
    LoadContainer(state, window, path, ReadWholeFile(path));
}

void LoadContainer(RunState& state, WindowOps& window, const std::string& path, ByteBlock buffer) {
    auto labels = std::make_shared<const ContainerLabels>(buffer, state.DecimalSeparator);
    state.FileSize = static_cast<int32_t>(buffer.size() - 1);
    state.FileBuffer = std::move(buffer);
    ++state.OpenCount;
    state.EntryIndex.clear();
    window.SetCaption(OpenedCaption(path));
    window.SaveImageSetEnabled(false);
    window.GridClear();
    window.TreeClear(labels);
    Walk(state, window, std::move(labels)).Run();
}

} // namespace brindle
