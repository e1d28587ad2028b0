/*
 * Splits the viewer's arguments into help or version text, a usage error, or a start request with
 * an optional FILE and the Qt options to pass on. Each argument of two or more characters starting
 * with a dash, up to a "--", is checked against help, then version, then the kQtOptions table; any
 * other argument is the FILE, at most one. Each Qt option goes into qtArguments with its separate
 * value, and the last -platform and -display values are also kept apart. QtArgv then builds the
 * argc and argv that QApplication reads from the program name and those arguments alone.
 */
#include "qt/viewer_command_line.h"

#include <array>
#include <string_view>

namespace brindle::qt {

namespace {

// Printed before the help, and inside every usage error.
constexpr std::string_view kUsage = "usage: brindle [-h] [--version] [QT-OPTION...] [--] [FILE]\n";

constexpr std::string_view kHelp =
    "Shows the resource types, entries, string table and pictures of a Worms3D\n"
    ".xom container in a window. With FILE, opens it once the window shows.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n"
    "  --          end of options: a FILE after it may start with '-'\n"
    "\n"
    "Qt's standard options are passed on to Qt, with one dash or two:\n"
    "  -platform NAME[:OPTIONS]  the window system: xcb, wayland, offscreen...\n"
    "  -display DISPLAY          the X display to show the window on\n"
    "  -style NAME               the widget style, such as Fusion or Windows\n"
    "  -stylesheet FILE          a Qt style sheet\n"
    "  -reverse                  the right-to-left layout direction\n"
    "and -platformpluginpath, -platformtheme, -plugin, -qwindowgeometry,\n"
    "-qwindowicon, -qwindowtitle, -session, -widgetcount, -testability and\n"
    "-qmljsdebugger; on X11 also -geometry, -title, -icon, -name, -visual,\n"
    "-nograb and -dograb.\n"
    "\n"
    "Without a display the viewer says so and exits with status 1; brindle-cli\n"
    "runs the same commands without one.\n";

// Qt's command-line options (QCoreApplication, QGuiApplication,
// QApplication and the X11 platform plugin), named without their dash.
struct QtOption {
    std::string_view name;
    // Whether the next argument is taken as the value when none is joined with '='.
    bool takesValue;
    bool takesJoinedValue; // also as -name=VALUE
};

// Names are compared whole, so "platform" never matches "-platformtheme".
constexpr std::array kQtOptions{
    QtOption{"platform", true, false},
    QtOption{"platformpluginpath", true, false},
    QtOption{"platformtheme", true, false},
    QtOption{"plugin", true, false},
    QtOption{"qwindowgeometry", true, false},
    QtOption{"qwindowicon", true, false},
    QtOption{"qwindowtitle", true, false},
    QtOption{"reverse", false, false},
    QtOption{"session", true, false},
    QtOption{"style", true, true},
    QtOption{"stylesheet", true, true},
    QtOption{"widgetcount", false, false},
    QtOption{"testability", false, false},
    QtOption{"qmljsdebugger", true, true},
    // X11 only; elsewhere Qt leaves them unread.
    QtOption{"display", true, false},
    QtOption{"geometry", true, false},
    QtOption{"title", true, false},
    QtOption{"icon", true, false},
    QtOption{"name", true, false},
    QtOption{"visual", true, false},
    QtOption{"nograb", false, false},
    QtOption{"dograb", false, false},
};

// For "-x" the text is "brindle: unknown option '-x'", then the usage line and the hint, with exit
// status 2.
ViewerStart UsageError(std::string message) {
    ViewerStart start;
    start.kind = ViewerStart::Kind::UsageError;
    start.status = kViewerUsageStatus;
    start.text = "brindle: " + std::move(message) + '\n' + std::string(kUsage) +
                 "Try 'brindle --help' for more information.\n";
    return start;
}

// The status stays 0 for help and version.
ViewerStart Print(std::string text) {
    ViewerStart start;
    start.kind = ViewerStart::Kind::Print;
    start.text = std::move(text);
    return start;
}

struct QtOptionMatch {
    // Null when no option of Qt's matched.
    const QtOption* option = nullptr;
    std::optional<std::string_view> joinedValue;
};

// "-style", "--style", "-style=Fusion" and "--style=Fusion" alike, as Qt
// reads them.
QtOptionMatch FindQtOption(std::string_view arg) {
    // "--style=Fusion" leaves the body "style=Fusion", which the split below turns into "style"
    // and the value "Fusion".
    std::string_view body = arg.substr(arg.starts_with("--") ? 2 : 1);
    std::optional<std::string_view> joinedValue;
    if (const size_t equals = body.find('='); equals != std::string_view::npos) {
        joinedValue = body.substr(equals + 1);
        body = body.substr(0, equals);
    }
    for (const QtOption& option : kQtOptions) {
        // A joined value on an option that does not take one is no match, so "-platform=xcb" is
        // reported as unknown.
        if (option.name == body && (!joinedValue || option.takesJoinedValue))
            return {&option, joinedValue};
    }
    return {};
}

} // namespace

// argv[0] is skipped; the program name reaches Qt only through QtArgv.
ViewerStart ParseViewerCommandLine(int argc, const char* const* argv) {
    ViewerStart start;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is a name, as in most programs; only "--" and
        // "-x..." are options.
        if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            // Help and version return at once, so arguments after them are never checked.
            if (arg == "--help" || arg == "-h")
                return Print(std::string(kUsage) + std::string(kHelp));
            if (arg == "--version")
                return Print("brindle " BRINDLE_VERSION "\n");
            const QtOptionMatch match = FindQtOption(arg);
            if (!match.option)
                return UsageError("unknown option '" + std::string(arg) + "'");
            // The option is passed on as written, dashes and joined value included.
            start.qtArguments.emplace_back(arg);
            std::optional<std::string> value;
            if (match.joinedValue) {
                value = std::string(*match.joinedValue);
            } else if (match.option->takesValue) {
                if (i + 1 >= argc)
                    return UsageError("option '" + std::string(arg) + "' needs a value");
                // The next argument is taken whatever it looks like, so "-style --" takes "--" as
                // the style.
                value = argv[++i];
                start.qtArguments.push_back(*value);
            }
            // A later -platform or -display overwrites an earlier one, so the last wins.
            if (match.option->name == "platform")
                start.platform = value;
            else if (match.option->name == "display")
                start.x11Display = value;
            continue;
        }
        // Reached by an empty argument, since the dash test needs two characters; a lone "-" is
        // taken as FILE.
        if (arg.empty())
            return UsageError("FILE is empty");
        if (start.file)
            return UsageError("more than one FILE given");
        start.file = std::string(arg);
    }
    return start;
}

QtArgv::QtArgv(const char* program, const std::vector<std::string>& qtArguments) {
    // Without a program name, Qt still gets a first word.
    words_.emplace_back(program ? program : "brindle");
    words_.insert(words_.end(), qtArguments.begin(), qtArguments.end());
    // The pointers are taken only after words_ is complete and it never changes afterwards, so no
    // reallocation moves the strings under them; copying is deleted for the same reason.
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    // argv ends with a null pointer, which the count leaves out.
    pointers_.push_back(nullptr);
    count_ = static_cast<int>(words_.size());
}

} // namespace brindle::qt
