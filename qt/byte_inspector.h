#pragma once
// The byte inspector: a small tool window beside the main window that lists
// what the bytes of the hex dump read as from the byte under the text
// view's caret on (the first byte of a selection), in the container's
// number forms, and follows the caret. It is no part of the form: it reads
// the text view and the string table and changes nothing.

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QTableWidget;

namespace brindle {
class HexDump;
}

namespace brindle::qt {

class TFormXom;
class TextView;

// The hex dump the text view shows, or null while it shows another text or
// lies hidden under a picture.
const HexDump* ShownHexDump(const TextView& view);

class ByteInspector : public QWidget {
public:
    static constexpr const char* kTitle = "Inspect bytes";
    static constexpr const char* kNoHexDump =
        "No hex dump is shown. Select an entry whose bytes show as a hex dump, then click a "
        "byte in it: what the bytes read as from there on is listed here.";

    explicit ByteInspector(TFormXom& form);

    // Shown beside the main window, the first time, and brought forward;
    // the main window keeps the keyboard.
    void Open();
    // Lists the values of the byte under the caret, or says what to do.
    void Follow();

    // What it shows: the hint while no hex dump is shown (empty otherwise),
    // and the names and values listed.
    QString Hint() const;
    std::vector<std::pair<QString, QString>> Rows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceBesideForm();

    TFormXom& form_;
    QLabel* hint_ = nullptr;
    QTableWidget* table_ = nullptr;
    bool placed_ = false;
};

} // namespace brindle::qt
