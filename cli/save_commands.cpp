// The window's saves: save-bin and save-tga run its buttons; save-png writes
// what save-tga writes, as PNG.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "export/png_writer.h"
#include "export/save_data.h"
#include "export/save_image.h"
#include "inspect/decode_image.h"
#include "xom/opened_file.h"

#include <optional>
#include <ostream>
#include <string>

namespace brindle::cli {
namespace {

// Opens FILE and selects N with the preview ticked; the exit status to end
// with when N shows no picture, or nullopt to go on.
std::optional<int> SelectPicture(std::string_view command, const SaveArguments& args, Streams io,
                                 Session& session) {
    session.window.SetPreviewChecked(true);
    if (std::optional<int> status = OpenAndSelect(command, session, args.file, args.node, io))
        return *status;
    if (session.window.SaveImageEnabled())
        return std::nullopt;
    io.err << command << ": node " << args.node << " shows no picture, nothing saved\n";
    session.Finish(io.err);
    return kExitHandlerError;
}

} // namespace

int SaveBin(const SaveArguments& args, Streams io) {
    Session session;
    if (std::optional<int> status = OpenAndSelect("save-bin", session, args.file, args.node, io))
        return *status;
    // On a type node the button does nothing, and neither does this.
    session.window.AnswerNextDialog(args.out);
    session.Run(Button2Click);
    return session.Finish(io.err);
}

int SaveTga(const SaveArguments& args, Streams io) {
    Session session;
    if (std::optional<int> status = SelectPicture("save-tga", args, io, session))
        return *status;
    session.window.AnswerNextDialog(args.out);
    session.Run(Button3Click);
    return session.Finish(io.err);
}

int SavePng(const SaveArguments& args, Streams io) {
    Session session;
    if (std::optional<int> status = SelectPicture("save-png", args, io, session))
        return *status;
    // Decoded again without the checkerboard, as "Save image as *.tga" does.
    const DecodedImage image =
        DecodeImage(OpenedFile(session.state).All(), *session.state.SelectedImage, false);
    return WriteFileAndFinish(
        session, args.out, [&] { return EncodePng(image.picture); }, io.err);
}

} // namespace brindle::cli
