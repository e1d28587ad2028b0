// status: the caption and the two status panels.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

#include <ostream>

namespace brindle::cli {

int Status(const ListArguments& args, Streams io) {
    ContainerSession session;
    session.Open(args.file);
    if (!args.json) {
        // The caption holds the file's name as the user gave it, not a
        // container text.
        io.out << EscapeControls(session.Caption()) << '\n'
               << TerminalText(session.MainPanel()) << '\n'
               << TerminalText(session.InfoPanel()) << '\n';
        return Finish(session, io.err);
    }
    JsonWriter json(io.out);
    json.BeginObject();
    json.Key("caption").String(session.Caption());
    json.Key("main").Text(session.MainPanel());
    json.Key("info").Text(session.InfoPanel());
    json.FinishWithError(session.FirstError());
    return Finish(session, io.err);
}

} // namespace brindle::cli
