// show: selects a node as a click would and prints what the window shows.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

#include "base/text_encoding.h"

#include <optional>
#include <ostream>

namespace brindle::cli {
namespace {

// Panels and text lines all go through TerminalText, so their control characters are printed
// escaped.
void PrintPlain(const ContainerSession& session, std::ostream& out) {
    out << TerminalText(session.MainPanel()) << '\n' << TerminalText(session.InfoPanel()) << '\n';
    if (session.PictureShown()) {
        const Point position = session.ShownPicturePosition();
        const brindle::Picture& picture = session.ShownPicture();
        out << "picture " << position.left << ' ' << position.top << ' ' << picture.Width() << ' '
            << picture.Height() << '\n';
    } else {
        session.TextLines([&](std::string_view line) { out << TerminalText(line) << '\n'; });
    }
}

// Writes every key in both cases, main, info, text, picture, then error, with whichever of text
// and picture does not apply as null.
void PrintJson(const ContainerSession& session, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("main").Text(session.MainPanel());
    json.Key("info").Text(session.InfoPanel());
    if (session.PictureShown()) {
        const Point position = session.ShownPicturePosition();
        const brindle::Picture& picture = session.ShownPicture();
        json.Key("text").Null();
        json.Key("picture").BeginObject();
        json.Key("left").Number(position.left);
        json.Key("top").Number(position.top);
        json.Key("width").Number(picture.Width());
        json.Key("height").Number(picture.Height());
        // The picture's Depth, under the key "bits".
        json.Key("bits").Number(picture.Depth());
        json.EndObject();
    } else {
        // The text as the plain output prints it: a line feed after each line.
        json.Key("text").BeginString();
        session.TextLines([&](std::string_view line) {
            json.StringPiece(Cp1252ToUtf8(line));
            // Escaped by StringPiece as \n: lines "a" and "b" give "a\nb\n".
            json.StringPiece("\n");
        });
        json.EndString();
        json.Key("picture").Null();
    }
    // Adds "error" and closes the object opened above.
    json.FinishWithError(session.FirstError());
}

} // namespace

int Show(const ShowArguments& args, Streams io) {
    ContainerSession session;
    // Set before opening and selecting, as the checkbox would be before a click.
    session.SetPreview(args.preview);
    if (std::optional<int> failed = OpenAndSelect("show", session, args.file, args.node, io))
        return *failed;
    if (args.json)
        PrintJson(session, io.out);
    else
        PrintPlain(session, io.out);
    // The exit status comes from Finish in both output forms.
    return Finish(session, io.err);
}

} // namespace brindle::cli
