#pragma once
// One run of brindle-cli: the handlers on the headless window, with their
// errors collected the way the viewer's message box would show them.

#include "cli/commands.h"
#include "headless/headless_window.h"
#include "window/run_state.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitHandlerError = 1;
inline constexpr int kExitUsage = 2;

class Session {
public:
    Session(); // runs FormCreate

    // "Open *.xom" with path chosen in the dialog; false when it raised an
    // error.
    bool Open(const std::string& path);
    // Runs a handler inside the guard; false when it raised an error.
    bool Run(void (*handler)(RunState&, WindowOps&));
    // Selects the node with this absolute index and runs the selection
    // handler; false when no node has that index.
    bool Select(int64_t absoluteIndex);

    RunState state;
    HeadlessWindow window;

    // Writes the collected error texts to err; the exit status to return.
    int Finish(std::ostream& err) const;
    // The first collected error text, as the message box shows it.
    std::optional<std::string> FirstError() const;

private:
    std::vector<std::string> errors_;
};

// Opens file and selects the node whose absolute index the argument node
// gives. Returns the exit status to end with (after a message), or nullopt
// to go on.
std::optional<int> OpenAndSelect(std::string_view command, Session& session, std::string_view file,
                                 std::string_view node, Streams io);

// Writes the bytes that make() returns to path, as the viewer's saves write
// files, then reports the session's errors and the write's; the exit status.
int WriteFileAndFinish(const Session& session, const std::string& path,
                       const std::function<std::vector<uint8_t>()>& make, std::ostream& err);

// A decimal argument, or nullopt.
std::optional<int64_t> ParseIndex(std::string_view argument);

} // namespace brindle::cli
