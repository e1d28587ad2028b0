// status: the caption and the two status panels.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "cli/window_text.h"

#include <ostream>

namespace brindle::cli {

int Status(const ListArguments& args, Streams io) {
    Session session;
    session.Open(args.file);
    if (!args.json) {
        // The caption holds the file's name as the user gave it, not a
        // container text.
        io.out << CaptionText(session) << '\n'
               << TerminalText(MainPanelText(session)) << '\n'
               << TerminalText(InfoPanelText(session)) << '\n';
        return session.Finish(io.err);
    }
    JsonWriter json(io.out);
    json.BeginObject();
    json.Key("caption").String(CaptionText(session));
    json.Key("main").Text(MainPanelText(session));
    json.Key("info").Text(InfoPanelText(session));
    json.FinishWithError(session.FirstError());
    return session.Finish(io.err);
}

} // namespace brindle::cli
