#pragma once
// The shell around FormXom: runs each handler behind its control inside the
// guard, brings the window up to date afterwards, and shows an error in a
// message box (caption: the program's name) before the run goes on. A file
// dropped on the window is opened as if chosen in the open dialog. The file
// open is watched: when it changes on the disk it is opened again as if
// chosen in the open dialog, and the node that was selected is selected
// again where the new tree has it.

#include "qt/form_xom_window.h"
#include "qt/watched_file.h"
#include "window/run_state.h"
#include "window/window_ops.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace brindle::qt {

class TFormXom;

class FormShell {
public:
    using Handler = void (*)(RunState&, WindowOps&);
    // Shows an error; by default a modal critical message box with one OK
    // button.
    using ErrorReport = std::function<void(const QString& caption, const QString& text)>;

    FormShell(RunState& state, TFormXom& form);

    // Runs FormCreate; the window must not have been shown yet.
    void Create();
    // Runs a handler inside the guard; false when it raised an error.
    bool Run(Handler handler);
    // "Open *.xom" with path chosen in the open dialog.
    bool OpenChosen(const QString& path);
    // The same for a path in the file system's own bytes (a command-line
    // argument), which need not be valid in any encoding: a relative path is
    // joined to the working folder byte for byte and opened as it is.
    bool OpenPath(const std::string& nativePath);

    // Opens the file open now again, as if chosen in the open dialog, then
    // selects the node that was selected if the new tree has one at its
    // place (NodePlace). Waits for a running command to end.
    void Reload();

    void SetErrorReport(ErrorReport report) { report_ = std::move(report); }
    // The operations the handlers run on.
    FormXomWindow& Window() { return window_; }

    // The program file's name without folder and extension.
    static QString ProgramName();

private:
    void ShowError(const QString& caption, const QString& text);
    // A file dropped on the window: taken, and opened as "Open *.xom" opens
    // a file chosen in its dialog, unless a command is running.
    bool TakeDrop(const QString& path);
    void OpenDropped();

    RunState& state_;
    TFormXom& form_;
    FormXomWindow window_;
    ErrorReport report_;
    bool running_ = false;
    std::optional<QString> dropped_;
    WatchedFile watched_;
    std::string openedPath_; // native, as the open dialog returned it
    bool reloadWaits_ = false;
};

} // namespace brindle::qt
