// show: selects a node as a click would and prints what the window shows.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "cli/window_text.h"

#include "base/text_encoding.h"

#include <optional>
#include <ostream>

namespace brindle::cli {
namespace {

bool PictureShown(const Session& session) {
    return !session.window.TextVisible();
}

void PrintPlain(const Session& session, std::ostream& out) {
    out << TerminalText(MainPanelText(session)) << '\n'
        << TerminalText(InfoPanelText(session)) << '\n';
    if (PictureShown(session)) {
        const HeadlessWindow& window = session.window;
        Point position = window.ImagePosition();
        out << "picture " << position.left << ' ' << position.top << ' ' << window.PictureWidth()
            << ' ' << window.PictureHeight() << '\n';
    } else {
        TextViewLines(session, [&](std::string_view line) { out << TerminalText(line) << '\n'; });
    }
}

void PrintJson(const Session& session, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("main").Text(MainPanelText(session));
    json.Key("info").Text(InfoPanelText(session));
    if (PictureShown(session)) {
        const HeadlessWindow& window = session.window;
        Point position = window.ImagePosition();
        json.Key("text").Null();
        json.Key("picture").BeginObject();
        json.Key("left").Number(position.left);
        json.Key("top").Number(position.top);
        json.Key("width").Number(window.PictureWidth());
        json.Key("height").Number(window.PictureHeight());
        json.Key("bits").Number(window.CurrentPicture().Depth());
        json.EndObject();
    } else {
        // The text as the plain output prints it: a line feed after each line.
        json.Key("text").BeginString();
        TextViewLines(session, [&](std::string_view line) {
            json.StringPiece(Cp1252ToUtf8(line));
            json.StringPiece("\n");
        });
        json.EndString();
        json.Key("picture").Null();
    }
    json.FinishWithError(session.FirstError());
}

} // namespace

int Show(const ShowArguments& args, Streams io) {
    Session session;
    session.window.SetPreviewChecked(args.preview);
    if (std::optional<int> failed = OpenAndSelect("show", session, args.file, args.node, io))
        return *failed;
    if (args.json)
        PrintJson(session, io.out);
    else
        PrintPlain(session, io.out);
    return session.Finish(io.err);
}

} // namespace brindle::cli
