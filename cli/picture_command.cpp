// picture: the picture as the window shows it, blended, as a TGA file.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "export/tga_writer.h"

#include <optional>
#include <ostream>
#include <string>

namespace brindle::cli {

int Picture(const SaveArguments& args, Streams io) {
    ContainerSession session;
    session.SetPreview(true);
    if (std::optional<int> failed = OpenAndSelect("picture", session, args.file, args.node, io))
        return *failed;

    if (!session.PictureShown()) {
        io.err << "picture: node " << args.node << " shows no picture, nothing written\n";
        Finish(session, io.err);
        return kExitHandlerError;
    }
    session.WriteFile(args.out, [&] { return EncodeTga(session.ShownPicture()); });
    return Finish(session, io.err);
}

} // namespace brindle::cli
