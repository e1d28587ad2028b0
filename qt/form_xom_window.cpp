/*
 * Implements the window operations on top of the widgets of a TFormXom: each getter reads the
 * control that holds the value, and each setter writes to it. Tree and status-bar changes only
 * call ScheduleFlush, while RepaintNow and AskUser call Flush at once. Every picture change is
 * followed by FitPictureArea, so the scroll area's content keeps up with the image's size and
 * place. File dialogs go through dialogs_, which answers from the queue of answers given in
 * advance or, unless only the queue is allowed, by showing a dialog; a confirmed path sets the
 * folder the next dialog opens in.
 */
#include "qt/form_xom_window.h"

#include "qt/file_dialogs.h"
#include "qt/form_xom.h"
#include "qt/grid_model.h"
#include "qt/picture_view.h"
#include "qt/qt_text.h"
#include "qt/status_bar.h"
#include "qt/text_view.h"
#include "qt/tree_model.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollArea>

namespace brindle::qt {

FormXomWindow::FormXomWindow(TFormXom& form) : form_(form) {}

void FormXomWindow::SetCaption(const std::string& caption) {
    form_.setWindowTitle(FromNative(caption));
}

std::string FormXomWindow::Caption() const {
    return ToNativePath(form_.windowTitle());
}

// Throttled: a call within kFrameMilliseconds (16 ms) of the last paint returns without painting,
// so a loop that reports on every step paints at most about 60 times a second. The timer stays
// invalid until the first paint, so the first call always paints.
void FormXomWindow::RepaintNow() {
    if (lastPaint_.isValid() && lastPaint_.elapsed() < kFrameMilliseconds)
        return;
    form_.Flush();
    // Paint what is pending, but leave the user's input queued until the
    // command is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after painting, so the interval counts from the end of this paint.
    lastPaint_.restart();
}

void FormXomWindow::TreeClear(std::shared_ptr<const TreeLabels> labels) {
    form_.TreeItems().Clear(std::move(labels));
}

NodeRef FormXomWindow::TreeAddTop(uint32_t key) {
    // Only asks for a later flush, so adding many nodes in a row does not paint once per node.
    form_.ScheduleFlush();
    return form_.TreeItems().AddTop(key);
}

NodeRef FormXomWindow::TreeAddChild(NodeRef parent, uint32_t key) {
    form_.ScheduleFlush();
    return form_.TreeItems().AddChild(parent, key);
}

std::optional<NodeRef> FormXomWindow::TreeSelected() const {
    return form_.SelectedNode();
}

int32_t FormXomWindow::TreeTopCount() const {
    return form_.TreeItems().Store().TopCount();
}

int32_t FormXomWindow::TreeChildCount(int32_t top) const {
    return form_.TreeItems().Store().ChildCount(top);
}

std::string FormXomWindow::NodeText(NodeRef node) const {
    return form_.TreeItems().Store().Text(node);
}

int64_t FormXomWindow::NodeAbsoluteIndex(NodeRef node) const {
    return form_.TreeItems().Store().AbsoluteIndex(node);
}

void FormXomWindow::GridShow(std::shared_ptr<const GridRows> rows) {
    form_.GridItems().Show(std::move(rows));
}

int32_t FormXomWindow::GridRowCount() const {
    return form_.GridItems().Table().RowCount();
}

std::string FormXomWindow::GridKey(int32_t row) const {
    return form_.GridItems().Table().Key(row);
}

std::string FormXomWindow::GridValue(int32_t row) const {
    return form_.GridItems().Table().Value(row);
}

void FormXomWindow::TextShow(std::shared_ptr<const TextSource> text) {
    form_.Widgets().richEdit1->SetSource(std::move(text));
}

const TextSource& FormXomWindow::Text() const {
    return form_.Widgets().richEdit1->Source();
}

void FormXomWindow::TextSetVisible(bool visible) {
    form_.Widgets().richEdit1->setVisible(visible);
}

bool FormXomWindow::TextVisible() const {
    // isHidden reads the view's own flag, so the answer matches the last TextSetVisible even while
    // the form itself is not shown; isVisible would report false then.
    return !form_.Widgets().richEdit1->isHidden();
}

void FormXomWindow::TextSetDefaultFormat(const CharFormat& format) {
    form_.Widgets().richEdit1->SetFormat(format);
}

CharFormat FormXomWindow::TextDefaultFormat() const {
    return form_.Widgets().richEdit1->Format();
}

bool FormXomWindow::PreviewChecked() const {
    return form_.Widgets().checkBox1->isChecked();
}

void FormXomWindow::SetPreviewChecked(bool checked) {
    form_.Widgets().checkBox1->setChecked(checked);
}

void FormXomWindow::SaveImageSetEnabled(bool enabled) {
    form_.Widgets().button3->setEnabled(enabled);
}

bool FormXomWindow::SaveImageEnabled() const {
    // isEnabledTo(&form_) gives the button's own setting relative to the form, so it stays true
    // while the whole form is disabled.
    return form_.Widgets().button3->isEnabledTo(&form_);
}

Size FormXomWindow::ScrollBoxSize() const {
    // The box's outer size, frame included, not the size of its viewport.
    QSize size = form_.Widgets().scrollBox1->size();
    return Size{size.width(), size.height()};
}

void FormXomWindow::PictureClear() {
    form_.Widgets().image1->Clear();
    // The image widget has just changed size, so the scroll content is refitted to it.
    form_.FitPictureArea();
}

void FormXomWindow::PictureSetWidth(int width) {
    form_.Widgets().image1->SetPictureWidth(width);
    form_.FitPictureArea();
}

void FormXomWindow::PictureSetHeight(int height) {
    form_.Widgets().image1->SetPictureHeight(height);
    form_.FitPictureArea();
}

void FormXomWindow::PictureShow(Picture picture) {
    form_.Widgets().image1->Show(std::move(picture));
    form_.FitPictureArea();
}

void FormXomWindow::PictureShowOverCheckerboard(Picture blended, Picture unblended) {
    form_.Widgets().image1->ShowOverCheckerboard(std::move(blended), std::move(unblended));
    form_.FitPictureArea();
}

const Picture& FormXomWindow::CurrentPicture() const {
    return form_.Widgets().image1->Current();
}

void FormXomWindow::ImageSetPosition(Point position) {
    // The position is in the scroll content's coordinates, not the form's.
    form_.Widgets().image1->move(position.left, position.top);
    form_.FitPictureArea();
}

Point FormXomWindow::ImagePosition() const {
    QPoint position = form_.Widgets().image1->pos();
    return Point{position.x(), position.y()};
}

PanelRef FormXomWindow::StatusAddPanel() {
    form_.ScheduleFlush();
    return form_.Widgets().statusBar1->Panels().Add();
}

void FormXomWindow::StatusSetPanelWidth(PanelRef panel, int width) {
    form_.ScheduleFlush();
    form_.Widgets().statusBar1->Panels().SetWidth(panel, width);
}

int FormXomWindow::StatusPanelWidth(PanelRef panel) const {
    return form_.Widgets().statusBar1->Panels().Width(panel);
}

int FormXomWindow::StatusPanelCount() const {
    return form_.Widgets().statusBar1->Panels().Count();
}

void FormXomWindow::StatusSetText(PanelRef panel, std::string_view text) {
    form_.ScheduleFlush();
    form_.Widgets().statusBar1->Panels().SetText(panel, text);
}

std::string FormXomWindow::StatusText(PanelRef panel) const {
    return form_.Widgets().statusBar1->Panels().Text(panel);
}

void FormXomWindow::DialogSetFileName(FileDialog dialog, std::string_view name) {
    dialogs_.Propose(dialog, name);
}

std::string FormXomWindow::DialogFileName(FileDialog dialog) const {
    return dialogs_.FileName(dialog);
}

bool FormXomWindow::DialogExecute(FileDialog dialog) {
    // With queue-only on, an empty function is passed, so no dialog can be shown. On confirm,
    // absolutePath keeps the folder holding the file: a confirmed /data/a.xom makes /data the next
    // start folder.
    bool confirmed = dialogsFromQueueOnly_
                         ? dialogs_.Execute(dialog, {})
                         : dialogs_.Execute(dialog, [this, dialog] { return AskUser(dialog); });
    // Answers given in advance count too: a file named at start or dropped
    // on the window is the open dialog's answer.
    if (confirmed)
        lastFolder_ = QFileInfo(FromNative(dialogs_.FileName(dialog))).absolutePath();
    return confirmed;
}

std::unique_ptr<QFileDialog> FormXomWindow::NextDialog(FileDialog dialog) {
    const std::string& name = dialogs_.FileName(dialog);
    // Decodes the stored name according to how it was stored: native names through FromNative, the
    // others as Windows-1252.
    QString proposed = dialogs_.FileNameIsNative(dialog) ? FromNative(name) : FromCp1252(name);
    // A folder removed since it was used is no place to start.
    const bool lastFolderExists = lastFolder_ && QDir(*lastFolder_).exists();
    return MakeFileDialog(&form_, dialog, proposed,
                          lastFolderExists ? *lastFolder_ : QDir::currentPath());
}

std::optional<std::string> FormXomWindow::AskUser(FileDialog dialog) {
    form_.Flush();
    // Flushed first, so the form is up to date behind the modal dialog. The dialog from NextDialog
    // lives until the end of this statement, after RunFileDialog has returned; a cancel yields
    // nullopt.
    std::optional<QString> path = RunFileDialog(*NextDialog(dialog));
    if (!path)
        return std::nullopt;
    return ToNativePath(*path);
}

} // namespace brindle::qt
