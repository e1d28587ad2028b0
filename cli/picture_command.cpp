// picture: the picture as the window shows it, blended, as a TGA file.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "export/tga_writer.h"

#include <optional>
#include <ostream>
#include <string>

namespace brindle::cli {

int Picture(const SaveArguments& args, Streams io) {
    Session session;
    session.window.SetPreviewChecked(true);
    if (std::optional<int> failed = OpenAndSelect("picture", session, args.file, args.node, io))
        return *failed;

    if (session.window.TextVisible()) {
        io.err << "picture: node " << args.node << " shows no picture, nothing written\n";
        session.Finish(io.err);
        return kExitHandlerError;
    }
    return WriteFileAndFinish(
        session, args.out, [&] { return EncodeTga(session.window.CurrentPicture()); }, io.err);
}

} // namespace brindle::cli
