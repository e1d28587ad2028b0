// RichEdit1's own view: lines, widths, scroll bars, selection and copy.

#include "qt/text_view.h"

#include "inspect/hex_dump.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle::qt {
namespace {

std::vector<std::string> LinesOf(const TextView& view) {
    std::vector<std::string> lines;
    for (int64_t i = 0; i < view.LineCount(); ++i)
        lines.emplace_back(view.Line(i));
    return lines;
}

// Each case's text must split into exactly the listed lines. Empty text is still one empty line,
// and a break at the very end adds a final empty line. In "a\r\r\nb" the lone CR is one break and
// the CRLF after it is another, so an empty line lies between them, while each CRLF counts as a
// single break.
TEST(TextViewLines, BreaksAtCrLfLfAndCr) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{
             {"", {""}},
             {"01  02", {"01  02"}},
             {"01\r\n", {"01", ""}},
             {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
             {"a\r\r\nb", {"a", "", "b"}},
             {"\r\n\r\n", {"", "", ""}},
         }) {
        TextView view;
        view.SetText(c.text);
        EXPECT_EQ(LinesOf(view), c.lines) << c.text;
    }
}

TEST(TextViewLines, FindsLinesFarIntoALongText) {
    std::string text;
    // Every third line ends in LF and the rest in CRLF, so mixed breaks are counted too.
    for (int i = 0; i < 1000; ++i)
        text += "line " + std::to_string(i) + (i % 3 == 0 ? "\n" : "\r\n");
    TextView view;
    view.SetText(text);
    // There are 1000 terminated lines plus the empty line after the last break, giving 1001.
    ASSERT_EQ(view.LineCount(), 1001);
    // Lines on both sides of 64 and 128 are probed as well as the first and the last.
    for (int line : {0, 63, 64, 65, 127, 128, 500, 999})
        EXPECT_EQ(view.Line(line), "line " + std::to_string(line));
    EXPECT_EQ(view.Line(1000), "");
}

TEST(TextViewWidth, IsTheWidestLinesWidth) {
    TextView alone;
    alone.SetText("0x1C8 (Gun) with a longer label");
    TextView among;
    among.SetText("ab\r\n0x1C8 (Gun) with a longer label\r\nabc");
    EXPECT_GT(alone.ContentWidth(), 0);
    // The shorter lines around it leave the width unchanged, so the content width is the widest
    // line's width, not a sum.
    EXPECT_EQ(among.ContentWidth(), alone.ContentWidth());

    CharFormat bold;
    bold.bold = true;
    TextView boldView;
    boldView.SetFormat(bold);
    boldView.SetText("0x1C8 (Gun) with a longer label");
    // The same text in a bold format measures wider, so the width follows the view's format.
    EXPECT_GT(boldView.ContentWidth(), alone.ContentWidth());
}

TEST(TextViewScrollBars, ShowOnlyWhenTheTextNeedsThem) {
    struct Case {
        const char* what;
        std::string text;
        bool horizontal;
        bool vertical;
    };
    std::string tall;
    for (int i = 0; i < 40; ++i)
        tall += "01  02\r\n";
    for (const Case& c : std::vector<Case>{
             {"short", "01  02  03\r\n", false, false},
             {"tall", tall, false, true},
             {"wide", std::string(200, 'W'), true, false},
             {"both", tall + std::string(200, 'W'), true, true},
         }) {
        SCOPED_TRACE(c.what);
        TextView view;
        // The fixed 196x173 size decides the cases: 40 lines of "01  02" are taller than it, and
        // 200 'W's are wider.
        view.resize(196, 173);
        view.show();
        view.SetText(c.text);
        // Pending events are processed so the scroll bars are updated before their visibility is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(view.horizontalScrollBar()->isVisible(), c.horizontal);
        EXPECT_EQ(view.verticalScrollBar()->isVisible(), c.vertical);
    }
}

TEST(TextViewSelection, SelectAllCopiesTheTextAsUnicodeLines) {
    TextView view;
    view.SetText("caf\xE9\r\n\x80 5\r\nend");
    view.SelectAll();
    view.CopySelection();
    // The single bytes 0xE9 and 0x80 are expected to come out as é and €, and each CRLF as a bare
    // newline.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("café\n€ 5\nend"));
}

TEST(TextViewSelection, DraggingSelectsFromPressToRelease) {
    TextView view;
    view.resize(196, 173);
    view.show();
    const std::string text = "first line\r\nsecond line\r\nthird";
    view.SetText(text);
    // Row n is hit at y = 1 + n * lineHeight + 2, two pixels inside its band; x = 190 lies past
    // the end of every line here.
    const int lineHeight = view.LineHeight();
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    // From the very start of line 1 to past the end of line 2.
    send(QEvent::MouseButtonPress, QPoint(0, 1 + lineHeight + 2), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(190, 1 + 2 * lineHeight + 2), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(190, 1 + 2 * lineHeight + 2), Qt::LeftButton,
         Qt::NoButton);
    using Position = TextView::Position;
    // The end column is 5, the length of "third", so a point past a line's text stops at the
    // line's end.
    EXPECT_EQ(view.Selection(), std::make_pair(Position{1, 0}, Position{2, 5}));

    view.CopySelection();
    EXPECT_EQ(QApplication::clipboard()->text(), "second line\nthird");

    view.SetText("new");
    // New text drops the old selection back to default-constructed positions.
    EXPECT_EQ(view.Selection(), std::make_pair(Position{}, Position{}));
}

TEST(TextViewSelection, CopyMakesOnlyTheSelectedLinesOfABigText) {
    // A dump of 8 MiB of bytes would be 32 MiB of text; selecting three of
    // its lines makes only those.
    std::vector<uint8_t> bytes(size_t{8} << 20, 0x5A);
    // Byte 8 starts the second line, so that line reads "01  5A..." and the clipboard can be
    // checked against it.
    bytes[8] = 0x01;
    const ByteBlock block = ByteBlock::CopyOf(bytes);
    TextView view;
    view.resize(196, 173);
    view.SetSource(std::make_shared<HexDump>(block, block.bytes()));
    // There are 8 bytes per line and a final empty line: (8 << 20) / 8 + 1 = 1048577 lines.
    ASSERT_EQ(view.LineCount(), (int64_t{8} << 20) / 8 + 1);
    // A limit that three dump lines fit under and the whole dump does not.
    view.SetCopyLimit(1000);
    QString reported;
    view.SetCopyFailureReport([&](const QString& message) { reported = message; });

    auto press = [&](int line, int x) {
        const QPoint at(x, 1 + line * view.LineHeight() + 2);
        QMouseEvent down(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &up);
    };
    press(1, 0);
    const QPoint end(190, 1 + 3 * view.LineHeight() + 2);
    QMouseEvent extend(QEvent::MouseButtonPress, end, view.viewport()->mapToGlobal(end),
                       Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view.viewport(), &extend);
    view.CopySelection();
    EXPECT_TRUE(reported.isEmpty()) << reported.toStdString();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("01  5A"));
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 2);

    // Everything is more than a copy may make: a message, nothing copied.
    QApplication::clipboard()->setText("before");
    view.SelectAll();
    view.CopySelection();
    EXPECT_TRUE(reported.contains("too large to copy")) << reported.toStdString();
    // A refused copy leaves the clipboard as it was.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

// Counts the lines a view makes of the text it wraps.
class CountedLines final : public TextSource {
public:
    explicit CountedLines(std::shared_ptr<const TextSource> text) : text_(std::move(text)) {}
    int64_t LineCount() const override { return text_->LineCount(); }
    std::string Line(int64_t line) const override {
        ++made;
        return text_->Line(line);
    }
    int64_t LongestLine() const override { return text_->LongestLine(); }
    int64_t LinesBytes(int64_t first, int64_t last) const override {
        return text_->LinesBytes(first, last);
    }
    void Stream(const Sink& sink) const override { text_->Stream(sink); }

    // It is mutable because Line is const, yet it still has to count.
    mutable int64_t made = 0;

private:
    std::shared_ptr<const TextSource> text_;
};

TEST(TextViewSelection, ACopyTooLargeIsRefusedBeforeAnyTextIsMade) {
    // 32 MiB of bytes make 120 MiB of dump, past the 64 MiB a copy may hold.
    const ByteBlock block = ByteBlock::CopyOf(std::vector<uint8_t>(size_t{32} << 20, 0xA5));
    auto counted = std::make_shared<CountedLines>(std::make_shared<HexDump>(block, block.bytes()));
    TextView view;
    view.resize(196, 173);
    view.SetSource(counted);
    QString reported;
    view.SetCopyFailureReport([&](const QString& message) { reported = message; });
    QApplication::clipboard()->setText("before");
    view.SelectAll();
    // The count is reset after SelectAll, so only lines made by the copy itself are counted.
    counted->made = 0;
    view.CopySelection();
    EXPECT_TRUE(reported.contains("too large to copy")) << reported.toStdString();
    // No line was made, so the refusal came from the selection's size alone.
    EXPECT_EQ(counted->made, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST(TextViewSelection, TheSizeOfASelectionIsKnownBeforeItsTextIsMade) {
    // Each text's own count of its lines' bytes, against the lines made.
    std::vector<uint8_t> bytes(37);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    const ByteBlock block = ByteBlock::CopyOf(bytes);
    const std::shared_ptr<const TextSource> texts[] = {
        std::make_shared<HexDump>(block, block.bytes()),
        std::make_shared<HexDump>(block, block.bytes().first(16)),
        std::make_shared<PlainText>("one\r\ntwo lines\rthree\n\nlast"),
    };
    for (const auto& text : texts) {
        // The ranges run from first = -1 up to one past the last line, including empty ranges
        // where last < first.
        for (int64_t first = -1; first <= text->LineCount(); ++first)
            for (int64_t last = first - 1; last <= text->LineCount(); ++last) {
                int64_t made = 0;
                // The start is clamped to 0, and when last < first nothing is summed, so the
                // expected count is 0.
                for (int64_t line = std::max<int64_t>(first, 0); line <= last; ++line)
                    made += static_cast<int64_t>(text->Line(line).size());
                EXPECT_EQ(text->LinesBytes(first, last), made) << first << ".." << last;
            }
    }
}

} // namespace
} // namespace brindle::qt
