#include "base/text_source.h"

namespace brindle {

std::string FullText(const TextSource& text) {
    std::string whole;
    text.Stream([&](std::string_view piece) { whole += piece; });
    return whole;
}

PlainText::PlainText(std::string text) : text_(std::move(text)) {
    size_t widest = 0;
    ForEachViewLine(text_, [&](size_t begin, size_t end) {
        if (end - begin > widest || lines_.empty()) {
            widest = end - begin;
            longest_ = static_cast<int64_t>(lines_.size());
        }
        lines_.push_back(Span{begin, end});
    });
}

std::string PlainText::Line(int64_t line) const {
    if (line < 0 || line >= LineCount())
        return {};
    const Span& span = lines_[static_cast<size_t>(line)];
    return text_.substr(span.begin, span.end - span.begin);
}

} // namespace brindle
