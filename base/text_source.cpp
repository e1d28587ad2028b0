/*
 * Supplies the default byte count that reads lines one by one, FullText, and PlainText. PlainText
 * splits its string into lines once at construction, so Line and LinesBytes work from the stored
 * offsets.
 */
#include "base/text_source.h"

#include <algorithm>

namespace brindle {

int64_t TextSource::LinesBytes(int64_t first, int64_t last) const {
    int64_t bytes = 0;
    for (int64_t line = std::max<int64_t>(first, 0); line <= last && line < LineCount(); ++line)
        bytes += static_cast<int64_t>(Line(line).size());
    return bytes;
}

std::string FullText(const TextSource& text) {
    std::string whole;
    text.Stream([&](std::string_view piece) { whole += piece; });
    return whole;
}

PlainText::PlainText(std::string text) : text_(std::move(text)) {
    size_t widest = 0;
    ForEachViewLine(text_, [&](size_t begin, size_t end) {
        // Only a strictly longer line replaces the longest, so the first of equally long lines
        // wins, and the first line always sets it: "ab\ncd" gives 0.
        if (end - begin > widest || lines_.empty()) {
            widest = end - begin;
            longest_ = static_cast<int64_t>(lines_.size());
        }
        lines_.push_back(Span{begin, end});
    });
}

int64_t PlainText::LinesBytes(int64_t first, int64_t last) const {
    int64_t bytes = 0;
    // Lengths come from the stored offsets, so no line text is copied.
    for (int64_t line = std::max<int64_t>(first, 0); line <= last && line < LineCount(); ++line) {
        const Span& span = lines_[static_cast<size_t>(line)];
        bytes += static_cast<int64_t>(span.end - span.begin);
    }
    return bytes;
}

std::string PlainText::Line(int64_t line) const {
    // Out-of-range lines give an empty string.
    if (line < 0 || line >= LineCount())
        return {};
    const Span& span = lines_[static_cast<size_t>(line)];
    return text_.substr(span.begin, span.end - span.begin);
}

} // namespace brindle
