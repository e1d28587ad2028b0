#include "qt/viewer_command_line.h"

#include <string_view>

namespace brindle::qt {

namespace {

constexpr std::string_view kUsage = "usage: brindle [--help] [--version] [--] [FILE]\n";

constexpr std::string_view kHelp =
    "Shows the resource types, entries, string table and pictures of a Worms3D\n"
    ".xom container in a window. With FILE, opens it once the window shows.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "  --         end of options: a FILE after it may start with '-'\n";

ViewerStart UsageError(std::string message) {
    ViewerStart start;
    start.kind = ViewerStart::Kind::UsageError;
    start.status = kViewerUsageStatus;
    start.text = "brindle: " + std::move(message) + '\n' + std::string(kUsage) +
                 "Try 'brindle --help' for more information.\n";
    return start;
}

ViewerStart Print(std::string text) {
    ViewerStart start;
    start.kind = ViewerStart::Kind::Print;
    start.text = std::move(text);
    return start;
}

} // namespace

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
            } else if (arg == "--help") {
                return Print(std::string(kUsage) + std::string(kHelp));
            } else if (arg == "--version") {
                return Print("brindle " BRINDLE_VERSION "\n");
            } else {
                return UsageError("unknown option '" + std::string(arg) + "'");
            }
            continue;
        }
        if (arg.empty())
            return UsageError("FILE is empty");
        if (start.file)
            return UsageError("more than one FILE given");
        start.file = std::string(arg);
    }
    return start;
}

} // namespace brindle::qt
