#include "cli/cli_session.h"

#include "base/app_error.h"
#include "base/handler_guard.h"
#include "base/locale_settings.h"
#include "export/write_file.h"
#include "inspect/select_entry.h"
#include "window/form_create.h"
#include "xom/open_command.h"

#include <charconv>
#include <ostream>

namespace brindle::cli {

Session::Session() {
    state.DecimalSeparator = LocaleDecimalSeparator();
    Run(FormCreate);
}

bool Session::Run(void (*handler)(RunState&, WindowOps&)) {
    return RunGuarded(
        [&] { handler(state, window); },
        [&](const std::string& message) { errors_.push_back(MessageBoxText(message)); });
}

bool Session::Open(const std::string& path) {
    window.AnswerNextDialog(path);
    return Run(Button1Click);
}

bool Session::Select(int64_t absoluteIndex) {
    std::optional<NodeRef> node = window.Tree().NodeAt(absoluteIndex);
    if (!node)
        return false;
    window.SelectNode(node);
    Run(TreeView1Change);
    return true;
}

int Session::Finish(std::ostream& err) const {
    for (const std::string& error : errors_)
        err << error << '\n';
    return errors_.empty() ? kExitOk : kExitHandlerError;
}

std::optional<std::string> Session::FirstError() const {
    if (errors_.empty())
        return std::nullopt;
    return errors_.front();
}

std::optional<int> OpenAndSelect(std::string_view command, Session& session, std::string_view file,
                                 std::string_view node, Streams io) {
    std::optional<int64_t> index = ParseIndex(node);
    if (!index) {
        io.err << command << ": N must be a node's index in decimal, not \"" << node << "\"\n";
        return kExitUsage;
    }
    session.Open(std::string(file));
    if (!session.Select(*index)) {
        io.err << command << ": the tree has no node " << *index << '\n';
        // An open that failed is the better reason to give.
        int status = session.Finish(io.err);
        return status == kExitOk ? kExitUsage : status;
    }
    return std::nullopt;
}

int WriteFileAndFinish(const Session& session, const std::string& path,
                       const std::function<std::vector<uint8_t>()>& make, std::ostream& err) {
    std::optional<std::string> writeError;
    RunGuarded([&] { WriteWholeFile(path, make()); },
               [&](const std::string& message) { writeError = MessageBoxText(message); });
    int status = session.Finish(err);
    if (!writeError)
        return status;
    err << *writeError << '\n';
    return kExitHandlerError;
}

std::optional<int64_t> ParseIndex(std::string_view argument) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    if (error != std::errc() || end != argument.data() + argument.size() || argument.empty())
        return std::nullopt;
    return value;
}

} // namespace brindle::cli
