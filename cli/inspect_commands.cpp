// Commands that select a node: show, picture.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "app/ops/app_error.h"
#include "app/ops/handler_guard.h"
#include "export/tga_writer.h"
#include "export/write_file.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brindle::cli {
namespace {

// Opens FILE and selects node N as a click would; the exit status when that
// was not possible.
bool PictureShown(const Session& session) {
    // A picture counts as shown exactly when the window's text view is hidden; nothing about the
    // picture itself is checked.
    return !session.window.TextVisible();
}

} // namespace

// "--no-preview" is recognised anywhere among the arguments and everything else is positional, so
// "show a.bin 3 --no-preview" gives FILE a.bin, N 3 and preview off.
int Show(Arguments args, Streams io) {
    std::vector<std::string_view> positional;
    bool preview = true;
    for (std::string_view arg : args) {
        if (arg == "--no-preview")
            preview = false;
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2) {
        io.err << "show: expected FILE N [--no-preview]\n";
        return kExitUsage;
    }

    Session session;
    // Set before OpenAndSelect, so the selection is made with the checkbox already in the state
    // asked for.
    session.window.SetPreviewChecked(preview);
    // OpenAndSelect yields an exit status when opening or selecting failed, and nullopt to go on.
    if (std::optional<int> failed =
            OpenAndSelect("show", session, positional[0], positional[1], io))
        return *failed;

    const HeadlessWindow& window = session.window;
    io.out << Utf8(window.StatusText(session.state.MainPanel)) << '\n'
           << Utf8(window.StatusText(session.state.InfoPanel)) << '\n';
    // The picture line gives its position and then its size: "picture LEFT TOP WIDTH HEIGHT".
    if (PictureShown(session)) {
        Point position = window.ImagePosition();
        io.out << "picture " << position.left << ' ' << position.top << ' ' << window.PictureWidth()
               << ' ' << window.PictureHeight() << '\n';
    } else {
        WriteTextAsLines(window.Text(), io.out);
    }
    // Finish's status becomes the exit code even after output was printed.
    return session.Finish(io.err);
}

int Picture(Arguments args, Streams io) {
    if (args.size() != 3) {
        io.err << "picture: expected FILE N OUT\n";
        return kExitUsage;
    }
    Session session;
    // The preview is always ticked here, so selecting N can put a picture in the window.
    session.window.SetPreviewChecked(true);
    if (std::optional<int> failed = OpenAndSelect("picture", session, args[0], args[1], io))
        return *failed;

    // Finish still runs so the session reports on the error stream, but its status is dropped for
    // kExitHandlerError.
    if (!PictureShown(session)) {
        io.err << "picture: node " << args[1] << " shows no picture, nothing written\n";
        session.Finish(io.err);
        return kExitHandlerError;
    }
    std::optional<std::string> writeError;
    // A failure inside the write reaches the second callback as a message, kept as its message-box
    // text instead of escaping from here.
    RunGuarded(
        [&] { WriteWholeFile(std::string(args[2]), EncodeTga(session.window.CurrentPicture())); },
        [&](const std::string& message) { writeError = MessageBoxText(message); });
    // Finish runs first, so the session's own reports precede the write error, and a write error
    // replaces Finish's status.
    int status = session.Finish(io.err);
    if (writeError) {
        io.err << *writeError << '\n';
        return kExitHandlerError;
    }
    return status;
}

} // namespace brindle::cli
