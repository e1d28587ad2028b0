#pragma once
// What the text view shows, made when asked. A text can be far larger than
// what is ever on screen (the hex dump of a big entry, the detail lines of a
// big container), so a view asks for the lines in sight and brindle-cli
// asks for the text in pieces; nobody needs the whole text in one string.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class TextSource {
public:
    virtual ~TextSource() = default;

    // Lines as a text view shows them: the text split at each CR LF, each
    // lone CR and each lone LF. An empty text is one empty line, and a text
    // that ends in a break ends in an empty line.
    virtual int64_t LineCount() const = 0;
    // The line without its break; empty past the last line.
    virtual std::string Line(int64_t line) const = 0;
    // A line with the most bytes, so a view can size its scrolling without
    // reading every line.
    virtual int64_t LongestLine() const = 0;
    // The bytes of lines first to last, breaks left out, so a view can size
    // a copy before it makes any text. Made line by line unless the text
    // knows better; lines past the last hold none.
    virtual int64_t LinesBytes(int64_t first, int64_t last) const;

    // The whole text, breaks as they are, handed to sink in order and in
    // pieces.
    using Sink = std::function<void(std::string_view piece)>;
    virtual void Stream(const Sink& sink) const = 0;
};

// The whole text in one string; for tests and small texts.
std::string FullText(const TextSource& text);

// Calls line(begin, end) for each line of text as a text view splits it,
// with [begin, end) its bytes without the break.
template <typename OnLine> void ForEachViewLine(std::string_view text, OnLine&& line) {
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        line(begin, i);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    line(begin, text.size());
}

// A text held whole: what FormCreate puts in the view, and what tests show.
class PlainText final : public TextSource {
public:
    explicit PlainText(std::string text = {});

    int64_t LineCount() const override { return static_cast<int64_t>(lines_.size()); }
    std::string Line(int64_t line) const override;
    int64_t LongestLine() const override { return longest_; }
    int64_t LinesBytes(int64_t first, int64_t last) const override;
    void Stream(const Sink& sink) const override { sink(text_); }

private:
    struct Span {
        size_t begin;
        size_t end;
    };
    std::string text_;
    std::vector<Span> lines_;
    int64_t longest_ = 0;
};

} // namespace brindle
