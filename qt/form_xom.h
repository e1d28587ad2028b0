#pragma once
// FormXom, the one window: its controls, their layout and the window's own
// behaviour (a fixed border that still maximises, a draggable splitter,
// files dropped on it). The controls hold what they show; the handlers
// reach them through FormXomWindow, the window-operations adapter over this
// widget. Rows added to the tree, and status texts, reach the screen at
// Flush(), which runs at most once a frame during a long command, after
// every handler, and whenever control returns to the event loop.

#include "window/window_ops.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;

namespace brindle::qt {

class ByteInspector;
class GridModel;
class GridView;
class PictureView;
class PictureZoom;
class Splitter;
class StatusBar;
class TextView;
class TreeModel;
class TreeView;

class TFormXom : public QWidget {
public:
    static constexpr QSize kClientSize{433, 428};
    static constexpr int kPanel2Width = 198;
    static constexpr int kGridHeight = 184;
    // The window's size step in its size hints, beyond any screen from the
    // form size (the largest X coordinate).
    static constexpr QSize kHeldSizeIncrement{32767, 32767};
    // A size imposed against the hints is taken back this long after the
    // last move.
    static constexpr int kSnapBackMilliseconds = 250;

    struct Controls {
        QPushButton* button1 = nullptr;
        QCheckBox* checkBox1 = nullptr;
        QPushButton* button3 = nullptr;
        QPushButton* button2 = nullptr;
        QFrame* panel1 = nullptr;
        TreeView* treeView1 = nullptr;
        Splitter* splitter1 = nullptr;
        QFrame* panel2 = nullptr;
        GridView* valueListEditor1 = nullptr;
        TextView* richEdit1 = nullptr;
        QScrollArea* scrollBox1 = nullptr;
        QWidget* scrollBoxContent = nullptr;
        PictureView* image1 = nullptr;
        StatusBar* statusBar1 = nullptr;
    };

    explicit TFormXom(QWidget* parent = nullptr);

    const Controls& Widgets() const { return controls_; }
    TreeModel& TreeItems() { return *treeModel_; }
    const TreeModel& TreeItems() const { return *treeModel_; }
    GridModel& GridItems() { return *gridModel_; }
    const GridModel& GridItems() const { return *gridModel_; }

    // Brings the tree and the status bar up to what they hold.
    void Flush();
    // A Flush() once control is back in the event loop.
    void ScheduleFlush();
    // The scroll box scrolls as far as the picture reaches.
    void FitPictureArea();

    // The tree's selected node, or none.
    std::optional<NodeRef> SelectedNode() const;
    // Selects a node as a click would (or nothing), running the selection
    // handler for a node.
    void SelectNode(std::optional<NodeRef> node);
    // Selects a node as a click would, its type expanded and the node
    // scrolled into sight.
    void RevealNode(NodeRef node);
    // Run when the user selects a node (not when the selection goes away).
    void SetSelectionHandler(std::function<void()> handler) {
        selectionHandler_ = std::move(handler);
    }

    // Run with the file a drop on the window offers; true when it takes the
    // file. Without a handler every drop is refused.
    void SetDropHandler(std::function<bool(const QString&)> handler) {
        dropHandler_ = std::move(handler);
    }

    // Beside the form, no part of it: the byte inspector (Ctrl+I, or
    // "Inspect bytes" in the text view's menu while it shows a hex dump),
    // made when first asked for, and the picture area's zoom.
    ByteInspector& Inspector();
    PictureZoom& Zoom() { return *zoom_; }
    // The text view's context menu as a right click opens it, or null while
    // the view shows no hex dump.
    std::unique_ptr<QMenu> TextMenu();

    // Centred on the desktop, then shown.
    void ShowCentred();
    // Panel2's width as the splitter left it.
    int Panel2Width() const { return panel2Width_; }
    void SetPanel2Width(int width);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void AddInspection();
    void LayOut();
    bool IsMaximised() const;
    bool HoldsFormSize() const;
    // Size hints for the window state: the form size, or none while
    // maximised.
    void HoldBorder();
    void SnapBack();
    // The file to open for a drop, if the drop offers one and may copy it.
    std::optional<QString> OpenableDrop(const QDropEvent& event) const;

    Controls controls_;
    TreeModel* treeModel_ = nullptr;
    GridModel* gridModel_ = nullptr;
    int panel2Width_ = kPanel2Width;
    QTimer* snapBack_ = nullptr;
    QSize refusedSize_;
    bool flushScheduled_ = false;
    std::function<void()> selectionHandler_;
    std::function<bool(const QString&)> dropHandler_;
    ByteInspector* inspector_ = nullptr;
    PictureZoom* zoom_ = nullptr;
};

} // namespace brindle::qt
