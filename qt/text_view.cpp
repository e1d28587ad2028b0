/*
 * Draws a TextSource line by line from a table of 256 byte advances. Width, hit testing and
 * selection all rest on those same measured widths rather than on font shaping. Measure rebuilds
 * the table, line height, colour, line count and a starting width, then the scroll ranges. The
 * vertical scroll value is the first shown line, so its range counts lines, not pixels. Painting
 * asks only for visible lines and widens the content when a wider line appears. Selection is an
 * anchor plus a cursor, and each change goes through ReportCaret so the listener hears of it once.
 */
#include "qt/text_view.h"

#include "base/text_encoding.h"
#include "qt/qt_text.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace brindle::qt {
namespace {

// Control characters have no picture of their own; they take a blank's place.
bool IsControl(char32_t code) {
    // Judged on the code point after the Windows-1252 mapping: C0 controls, DEL and the C1 range.
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

QChar DisplayChar(unsigned char byte) {
    char32_t code = Cp1252ToCodePoint(byte);
    return IsControl(code) ? QChar(u' ') : QChar(static_cast<char16_t>(code));
}

// Applies the same blanking as DisplayChar to a whole string, so the drawn glyphs match the widths
// in the advance table.
QString DisplayText(std::string_view bytes) {
    QString text = FromCp1252(bytes);
    for (QChar& c : text)
        if (IsControl(c.unicode()))
            c = QChar(u' ');
    return text;
}

} // namespace

TextView::TextView(QWidget* parent)
    : QAbstractScrollArea(parent), source_(std::make_shared<PlainText>()) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Fills the corner between the two scroll bars.
    setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The text keeps its format's colour whatever the theme, black as a
    // rule, so the paper under it stays white in a dark theme too.
    QPalette paper = viewport()->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    viewport()->setPalette(paper);
    // Dragging a selection past a side scrolls by this many pixels on each move event.
    horizontalScrollBar()->setSingleStep(16);
    Measure();
}

void TextView::SetSource(std::shared_ptr<const TextSource> text) {
    // A null source becomes an empty PlainText, so source_ is never null and the other methods can
    // dereference it.
    source_ = text ? std::move(text) : std::make_shared<PlainText>();
    anchor_ = cursor_ = Position{};
    selecting_ = false;
    Measure();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // A new text is news even where the caret stays at its start.
    reportedAnchor_ = anchor_;
    reportedCaret_ = cursor_;
    if (caretMoved_)
        caretMoved_();
}

void TextView::SetFormat(const CharFormat& format) {
    format_ = format;
    Measure();
    viewport()->update();
}

QFont TextView::ViewFont() const {
    QFont viewFont = font();
    viewFont.setBold(format_.bold);
    viewFont.setItalic(format_.italic);
    viewFont.setUnderline(format_.underline);
    viewFont.setStrikeOut(format_.strikeOut);
    // Lines are drawn where the advance table says; kerning and shaping
    // would move glyphs away from it.
    viewFont.setKerning(false);
    viewFont.setStyleStrategy(QFont::PreferNoShaping);
    return viewFont;
}

qreal TextView::WidthOf(std::string_view text) const {
    qreal width = 0;
    for (char byte : text)
        width += Advance(static_cast<unsigned char>(byte));
    return width;
}

void TextView::Measure() {
    QFontMetricsF metrics(ViewFont());
    for (int byte = 0; byte < 256; ++byte)
        advances_[static_cast<size_t>(byte)] =
            metrics.horizontalAdvance(DisplayChar(static_cast<unsigned char>(byte)));
    // Kept at least 1, since UpdateScrollBars and PositionAt divide by it.
    lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.height())));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
    colour_ = QColor::fromRgb(format_.colour);
    // An empty source still counts as one line, so lineCount_ - 1, used as the last line, is never
    // negative.
    lineCount_ = std::max<int64_t>(1, source_->LineCount());
    // Starts from the line the source names as longest; Widen can still grow this when a painted
    // line measures wider.
    contentWidth_ = static_cast<int>(std::ceil(WidthOf(Line(source_->LongestLine()))));
    UpdateScrollBars();
}

void TextView::Widen(qreal width) {
    const int wanted = static_cast<int>(std::ceil(width));
    if (wanted <= contentWidth_)
        return;
    contentWidth_ = wanted;
    // Not while painting: the scroll bars may come and go.
    QMetaObject::invokeMethod(
        this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

void TextView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    int64_t fullLines = std::max(1, (area.height() - kMarginTop) / lineHeight_);
    int64_t lastTop = std::max<int64_t>(0, lineCount_ - fullLines);
    // Capped because QScrollBar values are int.
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(lastTop, INT32_MAX)));
    verticalScrollBar()->setPageStep(static_cast<int>(fullLines));
    verticalScrollBar()->setSingleStep(1);
    // A margin is counted on each side: content 500 in a viewport 400 wide gives a range of 104.
    int overflow = std::max(0, kMarginLeft * 2 + contentWidth_ - area.width());
    horizontalScrollBar()->setRange(0, overflow);
    horizontalScrollBar()->setPageStep(std::max(1, area.width()));
}

std::string TextView::Line(int64_t line) const {
    try {
        return source_->Line(line);
    } catch (...) {
        return {};
    }
}

int64_t TextView::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

std::pair<TextView::Position, TextView::Position> TextView::Selection() const {
    // Position compares line first, then column, so begin and end come out right whichever way the
    // user dragged.
    return {std::min(anchor_, cursor_), std::max(anchor_, cursor_)};
}

void TextView::SelectAll() {
    anchor_ = Position{};
    // The end of the last line; if that line cannot be made, Line gives an empty string and the
    // column is 0.
    cursor_ = Position{lineCount_ - 1, Line(lineCount_ - 1).size()};
    viewport()->update();
    ReportCaret();
}

void TextView::ReportCaret() {
    if (anchor_ == reportedAnchor_ && cursor_ == reportedCaret_)
        return;
    reportedAnchor_ = anchor_;
    reportedCaret_ = cursor_;
    if (caretMoved_)
        caretMoved_();
}

QString TextView::SelectedText() const {
    const auto [begin, end] = Selection();
    // The size is settled before any text is made: every line but the last
    // adds a break, and the first and last lines lose what lies outside the
    // selection.
    if (end.line - begin.line > copyLimit_)
        throw std::length_error("selection too large to copy");
    const auto kept = [&](int64_t line, size_t column) {
        return std::min(static_cast<int64_t>(column), source_->LinesBytes(line, line));
    };
    // For example, take lines of 10 and 20 bytes, LinesBytes giving 30 for both, and a selection
    // from (0,4) to (1,5). That gives 30 - 4 - (20 - 5) + 1 = 12: six bytes of the first line,
    // five of the second and one LF.
    const int64_t bytes = source_->LinesBytes(begin.line, end.line) -
                          kept(begin.line, begin.column) -
                          (source_->LinesBytes(end.line, end.line) - kept(end.line, end.column)) +
                          (end.line - begin.line);
    if (bytes > copyLimit_)
        throw std::length_error("selection too large to copy");
    QString text;
    // Each byte becomes exactly one QChar, so the reserved size is exact.
    text.reserve(static_cast<qsizetype>(bytes));
    for (int64_t line = begin.line; line <= end.line; ++line) {
        const std::string whole = Line(line);
        const size_t from = line == begin.line ? std::min(begin.column, whole.size()) : 0;
        const size_t to = line == end.line ? std::min(end.column, whole.size()) : whole.size();
        for (size_t i = from; i < to; ++i)
            text += QChar(
                static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(whole[i]))));
        if (line < end.line)
            text += QChar(u'\n');
    }
    return text;
}

void TextView::CopySelection() {
    const auto [begin, end] = Selection();
    // An empty selection leaves the clipboard untouched.
    if (begin == end)
        return;
    QString failure;
    try {
        // SelectedText throws before it builds anything when too large, so the clipboard is only
        // set with a finished string.
        QGuiApplication::clipboard()->setText(SelectedText());
        return;
    } catch (const std::length_error&) {
        failure = QStringLiteral("The selection is too large to copy: it holds more than %1 of "
                                 "text. Select less.")
                      .arg(QLocale::c().formattedDataSize(copyLimit_, 0));
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("Out of memory: the selection could not be copied.");
    }
    // A set report replaces the message box.
    if (copyFailed_)
        copyFailed_(failure);
    else
        QMessageBox::warning(this, QCoreApplication::applicationName(), failure);
}

void TextView::paintEvent(QPaintEvent*) {
    // Lines are made as they are painted; a paint that fails (no memory
    // left) leaves the view blank rather than ending the program.
    try {
        PaintLines();
    } catch (...) {
    }
}

void TextView::PaintLines() {
    QPainter painter(viewport());
    painter.setFont(ViewFont());
    const int width = viewport()->width();
    const int height = viewport()->height();
    // Scrolling moves text left: x starts at the margin minus the scroll offset.
    const qreal left = kMarginLeft - horizontalScrollBar()->value();
    const auto [selBegin, selEnd] = Selection();
    const QPalette& colours = palette();

    int64_t line = FirstVisibleLine();
    for (int y = kMarginTop; y < height && line < lineCount_; y += lineHeight_, ++line) {
        const std::string text = Line(line);
        Widen(WidthOf(text));
        // Only the characters in sight are laid out, however long the line.
        size_t first = 0;
        qreal x = left;
        // First skips characters whose right edge is still left of the viewport, then takes
        // characters until one passes the right edge. For example, with advances of 7, scroll 20
        // and margin 2, left is -18. Two characters end at -11 and -4, and the third, from -4 to
        // 3, is the first drawn.
        while (first < text.size() && x + Advance(static_cast<unsigned char>(text[first])) < 0)
            x += Advance(static_cast<unsigned char>(text[first++]));
        size_t last = first;
        qreal right = x;
        while (last < text.size() && right < width)
            right += Advance(static_cast<unsigned char>(text[last++]));
        QString visible = DisplayText(std::string_view(text).substr(first, last - first));
        const QPointF baseline(x, y + ascent_);
        painter.setPen(colour_);
        painter.drawText(baseline, visible);

        // The selection covers this line's bytes [from, to), and its line
        // break when it runs on into the next line.
        if (line < selBegin.line || line > selEnd.line)
            continue;
        const size_t from = line == selBegin.line ? std::min(selBegin.column, text.size()) : 0;
        const size_t to = line == selEnd.line ? std::min(selEnd.column, text.size()) : text.size();
        const bool coversBreak = line < selEnd.line;
        // An empty stretch with no break to cover, such as a bare caret, draws no band.
        if (from > to || (from == to && !coversBreak))
            continue;
        qreal selLeft = left + WidthOf(std::string_view(text).substr(0, from));
        qreal selRight = selLeft;
        // Stops once past the viewport, so a long selected line costs only what is in sight.
        for (size_t i = from; i < to && selRight < width; ++i)
            selRight += Advance(static_cast<unsigned char>(text[i]));
        // A selected line break shows as one blank's width.
        if (coversBreak)
            selRight += Advance(' ');
        QRectF band(QPointF(selLeft, y), QPointF(selRight, y + lineHeight_));
        painter.save();
        // Redrawing the same text clipped to the band recolours only the selected characters, in
        // the highlight text colour.
        painter.setClipRect(band);
        painter.fillRect(band, colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::HighlightedText));
        painter.drawText(baseline, visible);
        painter.restore();
    }
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

TextView::Position TextView::PositionAt(QPoint point) const {
    int64_t line = FirstVisibleLine() + (point.y() - kMarginTop) / lineHeight_;
    // Division rounds toward zero, so a point just above the top margin would land on the first
    // visible line. This moves it one line up, which a drag above the view needs.
    if (point.y() < kMarginTop)
        line = FirstVisibleLine() - 1;
    if (line < 0)
        return Position{};
    if (line >= lineCount_)
        return Position{lineCount_ - 1, Line(lineCount_ - 1).size()};
    const std::string text = Line(line);
    qreal x = kMarginLeft - horizontalScrollBar()->value();
    for (size_t i = 0; i < text.size(); ++i) {
        qreal advance = Advance(static_cast<unsigned char>(text[i]));
        // A point left of a character's middle lands before that character. For example, with
        // advance 8 from x 2, a point at 5 gives column 0 and a point at 6 gives column 1.
        if (x + advance / 2 > point.x())
            return Position{line, i};
        x += advance;
    }
    return Position{line, text.size()};
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    cursor_ = PositionAt(event->position().toPoint());
    // Without Shift the anchor follows the click and starts a new selection; with Shift it stays,
    // so the click extends the selection.
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor_ = cursor_;
    selecting_ = true;
    viewport()->update();
    ReportCaret();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_)
        return QAbstractScrollArea::mouseMoveEvent(event);
    QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls that way.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (point.x() < 0)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.x() > viewport()->width())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    cursor_ = PositionAt(point);
    viewport()->update();
    ReportCaret();
}
void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TextView::keyPressEvent(QKeyEvent* event) {
    // Matched against the platform's key sequences before the scroll keys are looked at.
    if (event == QKeySequence::Copy) {
        CopySelection();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        // Home goes to the left edge, and with Ctrl also to the top; End mirrors this with the
        // right edge and the bottom.
        if (event->modifiers() & Qt::ControlModifier)
            vertical->setValue(vertical->minimum());
        horizontal->setValue(horizontal->minimum());
        return;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            vertical->setValue(vertical->maximum());
        horizontal->setValue(horizontal->maximum());
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new widget font changes every advance, so the table and sizes are rebuilt.
    if (event->type() == QEvent::FontChange)
        Measure();
}

} // namespace brindle::qt
