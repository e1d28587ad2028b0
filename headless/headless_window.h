/*
 * Each WindowOps setter stores into a member and its getter reads that member back. The tree,
 * grid, panels and dialogs are handled by their own stores, and RepaintNow only counts calls.
 * Extra methods let a driver queue dialog answers, pick a node and inspect the tree and grid.
 * Picking a node runs no handler, so the driver calls the selection handler itself afterwards.
 */
#pragma once
// The window without a screen: its contents as plain data, dialogs answered
// from preset answers (a dialog with none queued is cancelled), and the
// picture area at the form's size. brindle-cli and the tests run the
// handlers on it.

#include "contents/status_panels.h"
#include "contents/tree_store.h"
#include "window/dialog_answers.h"
#include "window/window_ops.h"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

class HeadlessWindow final : public WindowOps {
public:
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    std::string Caption() const override { return caption_; }
    void RepaintNow() override { ++repaints_; }

    void TreeClear(std::shared_ptr<const TreeLabels> labels) override;
    NodeRef TreeAddTop(uint32_t key) override { return tree_.AddTop(key); }
    NodeRef TreeAddChild(NodeRef parent, uint32_t key) override {
        return tree_.AddChild(parent, key);
    }
    std::optional<NodeRef> TreeSelected() const override { return selected_; }
    int32_t TreeTopCount() const override { return tree_.TopCount(); }
    int32_t TreeChildCount(int32_t top) const override { return tree_.ChildCount(top); }
    std::string NodeText(NodeRef node) const override { return tree_.Text(node); }
    int64_t NodeAbsoluteIndex(NodeRef node) const override { return tree_.AbsoluteIndex(node); }
    // The tree has two levels: a top node is level 0 and any child is level 1.
    int NodeLevel(NodeRef node) const override { return node.IsTop() ? 0 : 1; }
    int32_t NodeSiblingIndex(NodeRef node) const override {
        // A top node's sibling index is its top number and a child's is its child number. For
        // example, a child at top 2, child 5 gives 5.
        return node.IsTop() ? node.top : node.child;
    }

    // Replaces the whole table with a new GridTable over the shared rows, so rows from an earlier
    // show are gone.
    void GridShow(std::shared_ptr<const GridRows> rows) override { grid_ = GridTable(rows); }
    int32_t GridRowCount() const override { return grid_.RowCount(); }
    std::string GridKey(int32_t row) const override { return grid_.Key(row); }
    std::string GridValue(int32_t row) const override { return grid_.Value(row); }

    void TextShow(std::shared_ptr<const TextSource> text) override {
        // A null source becomes an empty PlainText, which keeps text_ non-null so Text() can
        // always dereference it.
        text_ = text ? std::move(text) : std::make_shared<PlainText>();
    }
    const TextSource& Text() const override { return *text_; }
    void TextSetVisible(bool visible) override { textVisible_ = visible; }
    bool TextVisible() const override { return textVisible_; }
    void TextSetDefaultFormat(const CharFormat& format) override { textFormat_ = format; }
    CharFormat TextDefaultFormat() const override { return textFormat_; }

    bool PreviewChecked() const override { return previewChecked_; }
    void SetPreviewChecked(bool checked) override { previewChecked_ = checked; }

    void SaveImageSetEnabled(bool enabled) override { saveImageEnabled_ = enabled; }
    bool SaveImageEnabled() const override { return saveImageEnabled_; }

    // Always kScrollBoxSize, whatever picture is shown.
    Size ScrollBoxSize() const override { return kScrollBoxSize; }

    // PictureClear, the width and height setters and PictureShow all change the one picture_ that
    // CurrentPicture returns.
    void PictureClear() override { picture_.Clear(); }
    void PictureSetWidth(int width) override { picture_.SetWidth(width); }
    void PictureSetHeight(int height) override { picture_.SetHeight(height); }
    void PictureShow(Picture picture) override { picture_ = std::move(picture); }
    const Picture& CurrentPicture() const override { return picture_; }
    void ImageSetPosition(Point position) override { imagePosition_ = position; }
    Point ImagePosition() const override { return imagePosition_; }

    PanelRef StatusAddPanel() override { return panels_.Add(); }
    void StatusSetPanelWidth(PanelRef panel, int width) override { panels_.SetWidth(panel, width); }
    int StatusPanelWidth(PanelRef panel) const override { return panels_.Width(panel); }
    int StatusPanelCount() const override { return panels_.Count(); }
    void StatusSetText(PanelRef panel, std::string_view text) override {
        panels_.SetText(panel, text);
    }
    std::string StatusText(PanelRef panel) const override { return panels_.Text(panel); }

    void DialogSetFileName(FileDialog dialog, std::string_view name) override {
        dialogs_.Propose(dialog, name);
    }
    bool DialogExecute(FileDialog dialog) override { return dialogs_.Execute(dialog, {}); }
    std::string DialogFileName(FileDialog dialog) const override {
        return dialogs_.FileName(dialog);
    }

    // Beyond the operations: what a user does to the window, and what it
    // shows.
    void AnswerNextDialog(std::optional<std::string> path) { dialogs_.AnswerNext(std::move(path)); }
    // Discards queued answers that no dialog used, so they cannot answer a later dialog.
    void DropDialogAnswers() { dialogs_.DropUnused(); }
    const std::vector<DialogAnswers::ShownDialog>& ShownDialogs() const { return dialogs_.Shown(); }
    // Selects a node (or nothing); the caller runs the selection handler.
    // Throws std::out_of_range for a node the tree does not hold.
    void SelectNode(std::optional<NodeRef> node);
    // Read-only views for checks; the tree and grid change only through the operations above.
    const TreeStore& Tree() const { return tree_; }
    const GridTable& Grid() const { return grid_; }
    // The number of RepaintNow calls so far.
    int Repaints() const { return repaints_; }

private:
    std::string caption_ = kStartCaption;
    TreeStore tree_;
    std::optional<NodeRef> selected_;
    GridTable grid_;
    // Starts non-null, and TextShow keeps it that way.
    std::shared_ptr<const TextSource> text_ = std::make_shared<PlainText>();
    // At start, text is shown, preview is checked and saving an image is disabled until a handler
    // enables it.
    bool textVisible_ = true;
    CharFormat textFormat_;
    bool previewChecked_ = true;
    bool saveImageEnabled_ = false;
    Picture picture_;
    Point imagePosition_;
    StatusPanels panels_;
    DialogAnswers dialogs_;
    int repaints_ = 0;
};

} // namespace brindle
