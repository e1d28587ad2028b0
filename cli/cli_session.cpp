/*
 * Steps the CLI commands share: turning a node argument into an index, opening a file and
 * selecting that node, and turning collected errors into escaped lines and an exit status.
 */
#include "cli/cli_session.h"

#include "cli/terminal_text.h"

#include <charconv>
#include <ostream>
#include <string>

namespace brindle::cli {

int Finish(const ContainerSession& session, std::ostream& err) {
    return Finish(session.Errors(), err);
}

int Finish(const std::vector<std::string>& errors, std::ostream& err) {
    for (const std::string& error : errors)
        err << EscapeControls(error) << '\n';
    return errors.empty() ? kExitOk : kExitHandlerError;
}

std::optional<int> OpenAndSelect(std::string_view command, ContainerSession& session,
                                 std::string_view file, std::string_view node, Streams io) {
    // N is checked before anything opens, so a bad N costs no open.
    std::optional<int64_t> index = ParseIndex(node);
    if (!index) {
        io.err << command << ": N must be a node's index in decimal, not \"" << EscapeControls(node)
               << "\"\n";
        return kExitUsage;
    }
    session.Open(std::string(file));
    if (!session.Select(*index)) {
        io.err << command << ": the tree has no node " << *index << '\n';
        // An open that failed is the better reason to give.
        int status = Finish(session, io.err);
        // A missing node alone is usage (2); if the open also logged errors, they print and status
        // 1 wins.
        return status == kExitOk ? kExitUsage : status;
    }
    return std::nullopt;
}

std::optional<int64_t> ParseIndex(std::string_view argument) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    // from_chars takes a minus but no plus or spaces, and all text must be consumed: "12" gives
    // 12; "12x", "" or a value past int64_t give nullopt.
    if (error != std::errc() || end != argument.data() + argument.size() || argument.empty())
        return std::nullopt;
    return value;
}

} // namespace brindle::cli
