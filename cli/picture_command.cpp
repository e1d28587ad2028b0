// picture: the picture as the window shows it, blended, as a TGA file.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "app/ops/app_error.h"
#include "app/ops/handler_guard.h"
#include "export/tga_writer.h"
#include "export/write_file.h"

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
    std::optional<std::string> writeError;
    RunGuarded([&] { WriteWholeFile(args.out, EncodeTga(session.window.CurrentPicture())); },
               [&](const std::string& message) { writeError = MessageBoxText(message); });
    int status = session.Finish(io.err);
    if (writeError) {
        io.err << *writeError << '\n';
        return kExitHandlerError;
    }
    return status;
}

} // namespace brindle::cli
