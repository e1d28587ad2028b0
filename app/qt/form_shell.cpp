/*
 * Connects the Qt form's three buttons and its tree selection to the app's handlers, and runs
 * every handler through Run. Run passes the shared run state and the window's operations, turns a
 * failure into an error box, and flushes the form afterwards. A path that comes from outside the
 * dialog, such as the command line, is opened by pre-answering the next dialog with that path and
 * then running the Button1Click handler the first button runs.
 */
#include "app/qt/form_shell.h"

#include "app/ops/app_error.h"
#include "app/ops/form_create.h"
#include "app/ops/handler_guard.h"
#include "app/qt/form_xom.h"
#include "app/qt/qt_text.h"
#include "export/save_data.h"
#include "export/save_image.h"
#include "inspect/select_entry.h"
#include "xom/open_command.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace brindle::qt {

FormShell::FormShell(RunState& state, TFormXom& form) : state_(state), form_(form), window_(form) {
    const TFormXom::Controls& c = form_.Widgets();
    QObject::connect(c.button1, &QPushButton::clicked, &form_, [this] { Run(Button1Click); });
    QObject::connect(c.button2, &QPushButton::clicked, &form_, [this] { Run(Button2Click); });
    QObject::connect(c.button3, &QPushButton::clicked, &form_, [this] { Run(Button3Click); });
    form_.SetSelectionHandler([this] { Run(TreeView1Change); });
}

void FormShell::Create() {
    Run(FormCreate);
}

bool FormShell::Run(Handler handler) {
    // The form is flushed before the box, so what the handler changed is on screen while the modal
    // box waits; it is flushed again afterwards whether or not the handler finished.
    bool done = RunGuarded([&] { handler(state_, window_); },
                           [&](const std::string& message) {
                               form_.Flush();
                               ShowError(ProgramName(), FromNative(MessageBoxText(message)));
                           });
    form_.Flush();
    return done;
}

bool FormShell::OpenChosen(const QString& path) {
    return OpenPath(ToNativePath(path));
}

bool FormShell::OpenPath(const std::string& nativePath) {
    // A dialog hands back an absolute path; so does this.
    std::string absolute = nativePath;
    // A relative path is joined to the working directory, so "a.xom" in "/data" becomes
    // "/data/a.xom". getcwd with a null buffer allocates the name, which unique_ptr returns with
    // free. If getcwd fails, the path goes on as given.
    if (!nativePath.empty() && !nativePath.starts_with('/')) {
        if (std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
            folder) {
            absolute = folder.get();
            if (!absolute.ends_with('/'))
                absolute += '/';
            absolute += nativePath;
        }
    }
    window_.AnswerNextDialog(absolute);
    return Run(Button1Click);
}

void FormShell::ShowError(const QString& caption, const QString& text) {
    // When a report callback is set, it takes the error in place of the message box.
    if (report_) {
        report_(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, &form_);
    box.exec();
}

QString FormShell::ProgramName() {
    // The caption is the running executable's file name without its extension.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace brindle::qt
