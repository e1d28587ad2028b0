#pragma once
// RichEdit1: a read-only, unwrapped view of a text in one character format.
// The text is a source that gives its lines when asked: the hex dump of an
// entry of hundreds of megabytes, or the detail lines of millions of
// entries, show at once, because the view asks only for the lines in sight.
// The user can select with the mouse, select all (Ctrl+A) and copy (Ctrl+C);
// a copy makes only the selected text.

#include "base/text_source.h"
#include "window/window_ops.h"

#include <QAbstractScrollArea>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brindle::qt {

class TextView : public QAbstractScrollArea {
public:
    // A place in the text: a line and a byte within it.
    struct Position {
        int64_t line = 0;
        size_t column = 0;
        friend auto operator<=>(const Position&, const Position&) = default;
    };
    // The most text a copy puts on the clipboard, in bytes, unless set.
    static constexpr int64_t kCopyLimit = int64_t{64} << 20;

    explicit TextView(QWidget* parent = nullptr);

    void SetSource(std::shared_ptr<const TextSource> text);
    void SetText(std::string text) { SetSource(std::make_shared<PlainText>(std::move(text))); }
    const TextSource& Source() const { return *source_; }
    void SetFormat(const CharFormat& format);
    const CharFormat& Format() const { return format_; }
    // The font the text is drawn in: the widget's, in the format's style.
    QFont ViewFont() const;

    int64_t LineCount() const { return lineCount_; }
    // The line as the source makes it; a line that cannot be made (no memory
    // left) reads as empty rather than ending the program in an event.
    std::string Line(int64_t line) const;
    int64_t FirstVisibleLine() const;
    int ContentWidth() const { return contentWidth_; }
    int LineHeight() const { return lineHeight_; }
    // The selected part of the text, [begin, end).
    std::pair<Position, Position> Selection() const;
    // Where the caret stands: the end of the selection that moves.
    Position Caret() const { return cursor_; }
    // Run whenever the caret or the selection moves, a new text included.
    void SetCaretListener(std::function<void()> moved) { caretMoved_ = std::move(moved); }
    void SelectAll();
    // The selection as copied: lines joined by LF, Windows-1252 made
    // Unicode. Throws std::length_error past the copy limit.
    QString SelectedText() const;
    void SetCopyLimit(int64_t bytes) { copyLimit_ = bytes; }
    void CopySelection();
    // Reports a copy that could not be made (too large, out of memory); by
    // default a message box.
    void SetCopyFailureReport(std::function<void(const QString&)> report) {
        copyFailed_ = std::move(report);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kMarginLeft = 2;
    static constexpr int kMarginTop = 1;

    void PaintLines();
    void Measure();
    void UpdateScrollBars();
    qreal Advance(unsigned char byte) const { return advances_[byte]; }
    qreal WidthOf(std::string_view text) const;
    // Widens the scrolling area when a line wider than it comes into sight.
    void Widen(qreal width);
    // Position under a point of the viewport.
    Position PositionAt(QPoint point) const;
    // Tells the listener, if the caret or the selection moved since last.
    void ReportCaret();

    std::shared_ptr<const TextSource> source_;
    CharFormat format_;
    std::array<qreal, 256> advances_{};
    int lineHeight_ = 13;
    int ascent_ = 10;
    QColor colour_;
    int64_t lineCount_ = 1;
    int contentWidth_ = 0;
    Position anchor_;
    Position cursor_;
    bool selecting_ = false;
    int64_t copyLimit_ = kCopyLimit;
    std::function<void(const QString&)> copyFailed_;
    std::function<void()> caretMoved_;
    // Anchor and caret as the listener last heard of them.
    Position reportedAnchor_;
    Position reportedCaret_;
};

} // namespace brindle::qt
