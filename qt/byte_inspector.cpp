/*
 * Runs the byte inspector, a tool window that lists what the hex dump's bytes read as from the
 * inspected byte on. Follow is the single refresh path. The constructor hooks it to the text
 * view's caret listener, to the view's show and hide events and to the string table's model reset,
 * then calls it once. Follow picks the byte from the caret or selection, passes it to
 * ReadByteValues, and either fills the table or shows the hint. Open places the window beside the
 * main window only the first time, so a window the user moved stays put.
 */
#include "qt/byte_inspector.h"

#include "inspect/byte_values.h"
#include "inspect/hex_dump.h"
#include "qt/form_xom.h"
#include "qt/grid_model.h"
#include "qt/text_view.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brindle::qt {
namespace {

// Pixels between the main window's edge and this window.
constexpr int kGap = 8;
// The names ReadByteValues lists.
constexpr int kShownValues = 16;

// The byte under the caret, or the first of the selection.
std::optional<uint64_t> InspectedByte(const TextView& view, const HexDump& dump) {
    const auto [begin, end] = view.Selection();
    // An empty selection means the caret alone picks the byte; otherwise the selection's start
    // does.
    if (begin == end)
        return dump.ByteUnder(DumpPlace{view.Caret().line, view.Caret().column});
    return dump.FirstByteFrom(DumpPlace{begin.line, begin.column});
}

} // namespace

const HexDump* ShownHexDump(const TextView& view) {
    if (view.isHidden())
        return nullptr;
    // The dynamic_cast gives null whenever the view's source is some other kind of text.
    return dynamic_cast<const HexDump*>(&view.Source());
}

ByteInspector::ByteInspector(TFormXom& form)
    : QWidget(&form, Qt::Tool), form_(form), hint_(new QLabel(this)),
      table_(new QTableWidget(this)) {
    setObjectName("ByteInspector");
    setWindowTitle(QString::fromLatin1(kTitle));
    hint_->setWordWrap(true);
    hint_->setText(QString::fromLatin1(kNoHexDump));
    table_->setColumnCount(2);
    table_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // A read-out: the keyboard stays with the main window and its caret.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setWordWrap(false);
    // Four pixels over the font height give each row a little padding; the same figure sizes the
    // window below.
    const int rowHeight = table_->fontMetrics().height() + 4;
    table_->verticalHeader()->setDefaultSectionSize(rowHeight);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint_);
    layout->addWidget(table_);
    // Room for every value without scrolling.
    const int tableHeight = table_->horizontalHeader()->sizeHint().height() +
                            kShownValues * rowHeight + 2 * table_->frameWidth();
    const QMargins margins = layout->contentsMargins();
    // The height is the header plus sixteen rows plus the table frame on both sides plus the
    // layout's top and bottom margins, so every listed value shows without a scroll bar.
    resize(320, tableHeight + margins.top() + margins.bottom());
    // The caret, the text view's showing or hiding, and a new string table
    // all change what is listed.
    TextView& view = *form_.Widgets().richEdit1;
    view.SetCaretListener([this] { Follow(); });
    view.installEventFilter(this);
    connect(&form_.GridItems(), &QAbstractItemModel::modelReset, this, [this] { Follow(); });
    // Calling Follow now makes the hint or table correct before the first Open.
    Follow();
}

bool ByteInspector::eventFilter(QObject* watched, QEvent* event) {
    // Events arrive from the text view this object filters, so a view that appears or hides
    // re-evaluates whether a hex dump is shown.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        Follow();
    return QWidget::eventFilter(watched, event);
}

void ByteInspector::Open() {
    if (!placed_) {
        PlaceBesideForm();
        placed_ = true;
    }
    Follow();
    show();
    raise();
}

void ByteInspector::PlaceBesideForm() {
    const QRect main = form_.frameGeometry();
    const QScreen* screen = form_.screen() ? form_.screen() : QGuiApplication::primaryScreen();
    // With no screen known, a room four times this window's size at the main window's corner
    // stands in for the screen.
    const QRect room = screen ? screen->availableGeometry() : QRect(main.topLeft(), size() * 4);
    // Right of the main window where it fits, else left of it, else as far
    // right as the screen allows.
    int left = main.right() + 1 + kGap;
    // Example with the room's right edge at 1919 and a width of 320: a main window ending at 1500
    // gives 1509, which fits. One ending at 1700 gives 1709 and 2029 overflows, so the window goes
    // left of the main window if that fits, else at 1600.
    if (left + width() > room.right() + 1)
        left = main.left() - kGap - width() >= room.left() ? main.left() - kGap - width()
                                                           : room.right() + 1 - width();
    // The max keeps the clamp's upper bound not below its lower one when this window is taller
    // than the room; the window then sits at the room's top.
    const int top =
        std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height()));
    move(left, top);
}

void ByteInspector::Follow() {
    const TextView& view = *form_.Widgets().richEdit1;
    const HexDump* dump = ShownHexDump(view);
    const std::optional<uint64_t> byte = dump ? InspectedByte(view, *dump) : std::nullopt;
    // The hint is shown exactly when no byte is inspected, and Hint reports its text only then.
    hint_->setVisible(!byte);
    if (!byte) {
        table_->setRowCount(0);
        return;
    }
    const std::vector<NamedValue> values =
        ReadByteValues(dump->Bytes(), static_cast<size_t>(*byte), dump->Position(),
                       ListedStrings(form_.GridItems().Table()));
    table_->setRowCount(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        const int row = static_cast<int>(i);
        const std::string_view name = values[i].name;
        table_->setItem(row, 0,
                        new QTableWidgetItem(
                            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))));
        table_->setItem(row, 1,
                        new QTableWidgetItem(QString::fromStdString(ValueText(values[i].value))));
    }
    // Only the name column is fitted, as the last column already stretches to the window's width.
    table_->resizeColumnToContents(0);
}

QString ByteInspector::Hint() const {
    return hint_->isHidden() ? QString() : hint_->text();
}

std::vector<std::pair<QString, QString>> ByteInspector::Rows() const {
    std::vector<std::pair<QString, QString>> rows;
    for (int row = 0; row < table_->rowCount(); ++row)
        rows.emplace_back(table_->item(row, 0)->text(), table_->item(row, 1)->text());
    return rows;
}

} // namespace brindle::qt
