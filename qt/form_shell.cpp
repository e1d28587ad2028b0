#include "qt/form_shell.h"

#include "base/app_error.h"
#include "base/handler_guard.h"
#include "export/save_data.h"
#include "export/save_image.h"
#include "inspect/select_entry.h"
#include "io/paths.h"
#include "qt/form_xom.h"
#include "qt/picture_zoom.h"
#include "qt/qt_text.h"
#include "window/form_create.h"
#include "window/node_place.h"
#include "xom/open_command.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <utility>

#include <cstdlib>
#include <memory>

namespace brindle::qt {

FormShell::FormShell(RunState& state, TFormXom& form) : state_(state), form_(form), window_(form) {
    const TFormXom::Controls& c = form_.Widgets();
    QObject::connect(c.button1, &QPushButton::clicked, &form_, [this] { Run(Button1Click); });
    QObject::connect(c.button2, &QPushButton::clicked, &form_, [this] { Run(Button2Click); });
    // The save shows its picture again, unblended: at the zoom it had.
    QObject::connect(c.button3, &QPushButton::clicked, &form_,
                     [this] { form_.Zoom().Keep([this] { Run(Button3Click); }); });
    form_.SetSelectionHandler([this] { Run(TreeView1Change); });
    form_.SetDropHandler([this](const QString& path) { return TakeDrop(path); });
    watched_.SetChangedHandler([this] { Reload(); });
}

void FormShell::Create() {
    Run(FormCreate);
}

bool FormShell::Run(Handler handler) {
    const bool outer = std::exchange(running_, true);
    const uint64_t opens = state_.OpenCount;
    bool done = RunGuarded([&] { handler(state_, window_); },
                           [&](const std::string& message) {
                               form_.Flush();
                               ShowError(ProgramName(), FromNative(MessageBoxText(message)));
                           });
    running_ = outer;
    // Only an open reads a file; one that could not read it keeps the file
    // it had, and the watch on it.
    if (state_.OpenCount != opens) {
        openedPath_ = window_.DialogFileName(FileDialog::Open);
        watched_.Watch(FromNative(openedPath_));
    }
    form_.Flush();
    if (dropped_ && !running_)
        QTimer::singleShot(0, &form_, [this] { OpenDropped(); });
    if (reloadWaits_ && !running_)
        QTimer::singleShot(0, &form_, [this] { Reload(); });
    return done;
}

void FormShell::Reload() {
    if (openedPath_.empty())
        return;
    // A command (and the dialog or message box it shows) runs to its end
    // first.
    if (running_) {
        reloadWaits_ = true;
        return;
    }
    reloadWaits_ = false;
    const std::optional<NodeRef> selected = form_.SelectedNode();
    const std::optional<NodePlace> place =
        selected ? std::optional(PlaceOfNode(window_, *selected)) : std::nullopt;
    const uint64_t opens = state_.OpenCount;
    OpenPath(openedPath_);
    if (!place || state_.OpenCount == opens)
        return;
    if (const std::optional<NodeRef> node = FindNodePlace(window_, *place))
        form_.RevealNode(*node);
}

bool FormShell::TakeDrop(const QString& path) {
    // A command that paints its progress lets drops in: one arriving then,
    // or while a dropped file waits to be opened, is refused.
    if (running_ || dropped_)
        return false;
    dropped_ = path;
    // Opened once the drop is over: the program the file came from waits
    // for the drop to end, and an error box would keep it waiting.
    QTimer::singleShot(0, &form_, [this] { OpenDropped(); });
    return true;
}

void FormShell::OpenDropped() {
    // A command may have started before this turn came; the file is then
    // opened when it ends.
    if (running_ || !dropped_)
        return;
    const QString path = *std::exchange(dropped_, std::nullopt);
    OpenChosen(path);
}

bool FormShell::OpenChosen(const QString& path) {
    return OpenPath(ToNativePath(path));
}

bool FormShell::OpenPath(const std::string& nativePath) {
    // A dialog hands back an absolute path; so does this.
    window_.AnswerNextDialog(io::AbsolutePath(nativePath));
    return Run(Button1Click);
}

void FormShell::ShowError(const QString& caption, const QString& text) {
    if (report_) {
        report_(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, &form_);
    box.exec();
}

QString FormShell::ProgramName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace brindle::qt
