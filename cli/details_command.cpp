// details: the text view after the open, the detail lines.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

#include <ostream>

namespace brindle::cli {

// Opens the file and writes the session's text lines either as terminal lines or as the "lines"
// array of a JSON object; both paths end in Finish, which gives the exit status.
int Details(const ListArguments& args, Streams io) {
    ContainerSession session;
    session.Open(args.file);
    if (!args.json) {
        session.TextLines([&](std::string_view line) { io.out << TerminalText(line) << '\n'; });
        return Finish(session, io.err);
    }
    JsonWriter json(io.out);
    json.BeginObject();
    json.Key("lines").BeginArray();
    session.TextLines([&](std::string_view line) { json.Text(line); });
    json.EndArray();
    // The open's first error, if there was one, goes into the object as it closes, after the lines
    // that were listed.
    json.FinishWithError(session.FirstError());
    return Finish(session, io.err);
}

} // namespace brindle::cli
