// thumbnail: the container's first picture, shrunk, as a PNG, for file
// managers' previews.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "export/png_writer.h"
#include "export/shrink_picture.h"

#include <optional>
#include <ostream>
#include <string>

namespace brindle::cli {
namespace {

// The first picture in tree order that decodes and is not empty, as the
// record holds it (unblended, with its alpha).
std::optional<brindle::Picture> FirstPicture(const ContainerSession& session) {
    for (int64_t node = 0; node < session.NodeCount(); ++node) {
        std::optional<brindle::Picture> picture = session.EntryPicture(node);
        if (picture && !picture->Empty())
            return picture;
    }
    return std::nullopt;
}

} // namespace

int Thumbnail(const ThumbnailArguments& args, Streams io) {
    ContainerSession session;
    session.Open(args.file);
    std::optional<brindle::Picture> picture = FirstPicture(session);
    if (!picture) {
        Finish(session, io.err);
        io.err << "thumbnail: " << args.file << " holds no picture, nothing written\n";
        return kExitHandlerError;
    }
    session.WriteFile(args.out, [&] { return EncodePng(ShrinkToFit(*picture, args.size)); });
    return Finish(session, io.err);
}

} // namespace brindle::cli
