// details: the text view after the open, the detail lines.
#include "base/text_encoding.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "cli/window_text.h"

#include <ostream>

namespace brindle::cli {

int Details(const ListArguments& args, Streams io) {
    Session session;
    session.Open(args.file);
    if (!args.json) {
        TextViewLines(session,
                      [&](std::string_view line) { io.out << TerminalText(line) << '\n'; });
        return session.Finish(io.err);
    }
    JsonWriter json(io.out);
    json.BeginObject();
    json.Key("lines").BeginArray();
    TextViewLines(session, [&](std::string_view line) { json.Text(line); });
    json.EndArray();
    json.FinishWithError(session.FirstError());
    return session.Finish(io.err);
}

} // namespace brindle::cli
