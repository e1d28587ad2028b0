#pragma once
// The window operations on FormXom. Every answer comes from the control
// that holds it (the check box, the tree's model, the text view, ...), so
// nothing is kept twice; only the dialogs' file names and the folder the
// last one used, which outlive a dialog, live here (for the run only).

#include "window/dialog_answers.h"
#include "window/window_ops.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;

namespace brindle::qt {

class TFormXom;

class FormXomWindow final : public WindowOps {
public:
    // Coalesced repaints come no closer together than this.
    static constexpr qint64 kFrameMilliseconds = 16;

    explicit FormXomWindow(TFormXom& form);

    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void RepaintNow() override;

    void TreeClear(std::shared_ptr<const TreeLabels> labels) override;
    NodeRef TreeAddTop(uint32_t key) override;
    NodeRef TreeAddChild(NodeRef parent, uint32_t key) override;
    std::optional<NodeRef> TreeSelected() const override;
    int32_t TreeTopCount() const override;
    int32_t TreeChildCount(int32_t top) const override;
    std::string NodeText(NodeRef node) const override;
    int64_t NodeAbsoluteIndex(NodeRef node) const override;
    int NodeLevel(NodeRef node) const override { return node.IsTop() ? 0 : 1; }
    int32_t NodeSiblingIndex(NodeRef node) const override {
        return node.IsTop() ? node.top : node.child;
    }

    void GridShow(std::shared_ptr<const GridRows> rows) override;
    int32_t GridRowCount() const override;
    std::string GridKey(int32_t row) const override;
    std::string GridValue(int32_t row) const override;

    void TextShow(std::shared_ptr<const TextSource> text) override;
    const TextSource& Text() const override;
    void TextSetVisible(bool visible) override;
    bool TextVisible() const override;
    void TextSetDefaultFormat(const CharFormat& format) override;
    CharFormat TextDefaultFormat() const override;

    bool PreviewChecked() const override;
    void SetPreviewChecked(bool checked) override;

    void SaveImageSetEnabled(bool enabled) override;
    bool SaveImageEnabled() const override;

    Size ScrollBoxSize() const override;

    void PictureClear() override;
    void PictureSetWidth(int width) override;
    void PictureSetHeight(int height) override;
    void PictureShow(Picture picture) override;
    void PictureShowOverCheckerboard(Picture blended, Picture unblended) override;
    const Picture& CurrentPicture() const override;
    void ImageSetPosition(Point position) override;
    Point ImagePosition() const override;

    PanelRef StatusAddPanel() override;
    void StatusSetPanelWidth(PanelRef panel, int width) override;
    int StatusPanelWidth(PanelRef panel) const override;
    int StatusPanelCount() const override;
    void StatusSetText(PanelRef panel, std::string_view text) override;
    std::string StatusText(PanelRef panel) const override;

    void DialogSetFileName(FileDialog dialog, std::string_view name) override;
    bool DialogExecute(FileDialog dialog) override;
    std::string DialogFileName(FileDialog dialog) const override;

    // Dialog answers given in advance, for the command line and for tests:
    // the next dialog confirms this path, or is cancelled for nullopt.
    void AnswerNextDialog(std::optional<std::string> path) { dialogs_.AnswerNext(std::move(path)); }
    // With this on, a dialog with no answer queued is cancelled instead of
    // being shown.
    void AnswerDialogsFromQueueOnly(bool on) { dialogsFromQueueOnly_ = on; }
    const std::vector<DialogAnswers::ShownDialog>& ShownDialogs() const { return dialogs_.Shown(); }
    // The dialog as it would be shown next: in the folder of the last path
    // any dialog of the run confirmed (a cancel leaves it), proposing the
    // dialog's file name; before any, in the working folder.
    std::unique_ptr<QFileDialog> NextDialog(FileDialog dialog);

private:
    std::optional<std::string> AskUser(FileDialog dialog);

    TFormXom& form_;
    DialogAnswers dialogs_;
    bool dialogsFromQueueOnly_ = false;
    std::optional<QString> lastFolder_;
    QElapsedTimer lastPaint_;
};

} // namespace brindle::qt
