// The window's saves: save-bin and save-tga run its buttons; save-png writes
// what save-tga writes, as PNG.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "export/png_writer.h"

#include <optional>
#include <ostream>
#include <string>

namespace brindle::cli {
namespace {

// Opens FILE and selects N with the preview ticked; the exit status to end
// with when N shows no picture, or nullopt to go on.
std::optional<int> SelectPicture(std::string_view command, const SaveArguments& args, Streams io,
                                 ContainerSession& session) {
    session.SetPreview(true);
    if (std::optional<int> status = OpenAndSelect(command, session, args.file, args.node, io))
        return *status;
    if (session.CanSaveImage())
        return std::nullopt;
    io.err << command << ": node " << args.node << " shows no picture, nothing saved\n";
    Finish(session, io.err);
    return kExitHandlerError;
}

} // namespace

int SaveBin(const SaveArguments& args, Streams io) {
    ContainerSession session;
    if (std::optional<int> status = OpenAndSelect("save-bin", session, args.file, args.node, io))
        return *status;
    // On a type node the button does nothing, and neither does this.
    session.SaveData(args.out);
    return Finish(session, io.err);
}

int SaveTga(const SaveArguments& args, Streams io) {
    ContainerSession session;
    if (std::optional<int> status = SelectPicture("save-tga", args, io, session))
        return *status;
    session.SaveImage(args.out);
    return Finish(session, io.err);
}

int SavePng(const SaveArguments& args, Streams io) {
    ContainerSession session;
    if (std::optional<int> status = SelectPicture("save-png", args, io, session))
        return *status;
    // Selecting N previewed it, so it decodes again.
    const std::optional<brindle::Picture> picture = session.ImageToSave();
    session.WriteFile(args.out, [&] { return EncodePng(picture.value()); });
    return Finish(session, io.err);
}

} // namespace brindle::cli
