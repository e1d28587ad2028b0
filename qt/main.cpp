// The viewer: one window, run until it is closed. "brindle FILE" opens FILE
// once the window shows, as if it had been chosen in the open dialog.

#include "base/locale_settings.h"
#include "io/program.h"
#include "qt/display_probe.h"
#include "qt/form_shell.h"
#include "qt/form_xom.h"
#include "qt/qt_start_guard.h"
#include "qt/viewer_command_line.h"
#include "window/run_state.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace brindle::qt;
    brindle::io::PrepareStandardStreams();
    // UTF-8 on every system, whatever Windows' code page would make of them.
    const std::vector<std::string> arguments = brindle::io::ProgramArguments(argc, argv);
    std::vector<const char*> utf8Argv;
    for (const std::string& argument : arguments)
        utf8Argv.push_back(argument.c_str());
    const ViewerStart start =
        ParseViewerCommandLine(static_cast<int>(utf8Argv.size()), utf8Argv.data());
    if (start.kind != ViewerStart::Kind::Run) {
        std::ostream& out = start.kind == ViewerStart::Kind::Print ? std::cout : std::cerr;
        out << start.text << std::flush;
        return out ? start.status : 1;
    }
    if (const std::optional<std::string> reason = UnreachableDisplay(start)) {
        std::cerr << CannotOpenDisplayLine(*reason) << std::flush;
        return 1;
    }

    // The window's class (WM_CLASS) is "brindle" whatever the program file
    // is called: the desktop entry's StartupWMClass names it.
    QCoreApplication::setApplicationName(QStringLiteral("brindle"));
    QtArgv qtArgv(argc > 0 ? argv[0] : nullptr, start.qtArguments);
    QtStartGuard guard;
    QApplication application(qtArgv.Count(), qtArgv.Values());
    guard.Release();
    // The installed desktop entry and icon: docks and task bars match the
    // window to them (on Wayland through the desktop file name alone).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brindleviewer.Brindle"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.brindleviewer.Brindle")));

    brindle::RunState state;
    state.DecimalSeparator = brindle::LocaleDecimalSeparator();

    TFormXom form;
    FormShell shell(state, form);
    shell.Create();
    form.ShowCentred();

    if (start.file) {
        // The argument's own bytes: a name that is not valid UTF-8 still opens.
        QTimer::singleShot(0, &form, [&shell, path = *start.file] { shell.OpenPath(path); });
    }
    return QApplication::exec();
}
