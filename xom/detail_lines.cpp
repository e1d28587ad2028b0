#include "xom/detail_lines.h"

#include <algorithm>
#include <cstring>

namespace brindle {

struct DetailLinesBuilder::Store {
    std::shared_ptr<const ContainerLabels> labels;
    std::vector<uint32_t> tags;
    // Runs of consecutive entries of one type: the walk goes type by type.
    struct Run {
        size_t first;
        uint32_t type;
    };
    std::vector<Run> runs;
    // Entries whose line holds line breaks of its own and so takes several
    // of the view's lines; rare, so kept apart.
    struct Broken {
        size_t entry;
        int64_t pieces;
        int64_t extraBefore; // view lines gained from earlier broken entries
    };
    std::vector<Broken> broken;
    int64_t extraLines = 0;
    int64_t viewBytes = 0; // of every line, breaks left out
    int64_t longestLine = 0;
    size_t longestLength = 0;

    uint32_t TypeOf(size_t entry) const {
        auto run = std::upper_bound(runs.begin(), runs.end(), entry,
                                    [](size_t e, const Run& r) { return e < r.first; });
        return std::prev(run)->type;
    }
    std::string LineOf(size_t entry) const {
        return labels->EntryLabel(TypeOf(entry), tags[entry]);
    }
    // The view's first line for entry.
    int64_t FirstViewLine(size_t entry) const {
        auto after = std::lower_bound(broken.begin(), broken.end(), entry,
                                      [](const Broken& b, size_t e) { return b.entry < e; });
        if (after == broken.begin())
            return static_cast<int64_t>(entry);
        const Broken& last = *std::prev(after);
        return static_cast<int64_t>(entry) + last.extraBefore + last.pieces - 1;
    }
};

namespace {

// A snapshot: the first `count` entries of the store, which only grows.
class DetailLinesText final : public TextSource {
public:
    DetailLinesText(std::shared_ptr<const DetailLinesBuilder::Store> store, size_t count,
                    int64_t extraLines, int64_t longest, int64_t viewBytes)
        : store_(std::move(store)), count_(count), extraLines_(extraLines), longest_(longest),
          viewBytes_(viewBytes) {}

    int64_t LineCount() const override { return static_cast<int64_t>(count_) + extraLines_ + 1; }
    int64_t LongestLine() const override { return longest_; }
    // The whole text's size is known; a part's is counted.
    int64_t LinesBytes(int64_t first, int64_t last) const override {
        if (first <= 0 && last >= LineCount() - 1)
            return viewBytes_;
        return TextSource::LinesBytes(first, last);
    }

    std::string Line(int64_t line) const override {
        if (line < 0 || line >= LineCount())
            return {};
        // The entry holding the line: the last whose first view line is at
        // or before it.
        size_t low = 0;
        size_t high = count_;
        while (low < high) {
            size_t mid = low + (high - low + 1) / 2;
            if (mid < count_ && store_->FirstViewLine(mid) <= line)
                low = mid;
            else
                high = mid - 1;
        }
        if (count_ == 0 || store_->FirstViewLine(low) > line)
            return {};
        const int64_t piece = line - store_->FirstViewLine(low);
        const std::string text = store_->LineOf(low);
        std::string found;
        bool matched = false;
        int64_t index = 0;
        ForEachViewLine(text, [&](size_t begin, size_t end) {
            if (index++ == piece) {
                found = text.substr(begin, end - begin);
                matched = true;
            }
        });
        // Past the entry's own pieces lies the empty last line.
        return matched ? found : std::string();
    }

    void Stream(const Sink& sink) const override {
        for (size_t entry = 0; entry < count_; ++entry) {
            sink(store_->LineOf(entry));
            sink("\r\n");
        }
    }

private:
    std::shared_ptr<const DetailLinesBuilder::Store> store_;
    size_t count_;
    int64_t extraLines_;
    int64_t longest_;
    int64_t viewBytes_;
};

} // namespace

DetailLinesBuilder::DetailLinesBuilder(std::shared_ptr<const ContainerLabels> labels)
    : store_(std::make_shared<Store>()) {
    store_->labels = std::move(labels);
}

size_t DetailLinesBuilder::Count() const {
    return store_->tags.size();
}

void DetailLinesBuilder::Append(uint32_t type, int64_t tag, std::string_view line) {
    Store& store = *store_;
    const size_t entry = store.tags.size();
    if (store.runs.empty() || store.runs.back().type != type)
        store.runs.push_back(Store::Run{entry, type});
    store.tags.push_back(static_cast<uint32_t>(tag));

    const int64_t firstLine = static_cast<int64_t>(entry) + store.extraLines;
    int64_t pieces = 0;
    ForEachViewLine(line, [&](size_t begin, size_t end) {
        store.viewBytes += static_cast<int64_t>(end - begin);
        if (end - begin > store.longestLength) {
            store.longestLength = end - begin;
            store.longestLine = firstLine + pieces;
        }
        ++pieces;
    });
    if (pieces > 1) {
        store.broken.push_back(Store::Broken{entry, pieces, store.extraLines});
        store.extraLines += pieces - 1;
    }
}

std::shared_ptr<const TextSource> DetailLinesBuilder::Text() const {
    return std::make_shared<DetailLinesText>(store_, store_->tags.size(), store_->extraLines,
                                             store_->longestLine, store_->viewBytes);
}

} // namespace brindle
