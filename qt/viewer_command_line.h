#pragma once
// The viewer's command line, read before QApplication exists: --help and
// --version must answer on a machine without a display, and a FILE that
// looks like one of Qt's own options must not be taken by Qt. Qt's standard
// options are picked out here and handed to QApplication on their own.

#include <optional>
#include <string>
#include <vector>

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
    // Qt's options with their values, as given and in their order.
    std::vector<std::string> qtArguments;
    // The values of -platform and -display (the last of each), which decide
    // where the window would be shown.
    std::optional<std::string> platform;
    std::optional<std::string> x11Display;
};

inline constexpr int kViewerUsageStatus = 2;

ViewerStart ParseViewerCommandLine(int argc, const char* const* argv);

// argc and argv for QApplication: the program's name and Qt's options, and
// nothing else, so no FILE is ever read as an option of Qt's. QApplication
// keeps both and takes out what it reads; they live as long as it does.
class QtArgv {
public:
    QtArgv(const char* program, const std::vector<std::string>& qtArguments);
    QtArgv(const QtArgv&) = delete;
    QtArgv& operator=(const QtArgv&) = delete;

    int& Count() { return count_; }
    char** Values() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

} // namespace brindle::qt
