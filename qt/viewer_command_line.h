#pragma once
// The viewer's command line, read before QApplication exists: --help and
// --version must answer on a machine without a display, and a FILE that
// looks like one of Qt's own options must not be taken by Qt.

#include <optional>
#include <string>

namespace brindle::qt {

struct ViewerStart {
    enum class Kind {
        Run,        // open the window, then FILE if there is one
        Print,      // write text to stdout, exit with status
        UsageError, // write text to stderr, exit with status
    };
    Kind kind = Kind::Run;
    int status = 0;
    std::string text;
    // The argument's bytes as given: a file name need not be valid UTF-8.
    std::optional<std::string> file;
};

inline constexpr int kViewerUsageStatus = 2;

ViewerStart ParseViewerCommandLine(int argc, const char* const* argv);

} // namespace brindle::qt
