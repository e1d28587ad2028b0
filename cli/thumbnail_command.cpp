// thumbnail: the container's first picture, shrunk, as a PNG, for file
// managers' previews.
#include "cli/cli_session.h"
#include "cli/commands.h"

#include "export/png_writer.h"
#include "export/shrink_picture.h"
#include "inspect/decode_image.h"
#include "xom/opened_file.h"

#include <optional>
#include <ostream>
#include <string>

namespace brindle::cli {
namespace {

// The first picture in tree order that decodes and is not empty, as the
// record holds it (unblended, with its alpha).
std::optional<brindle::Picture> FirstPicture(const Session& session) {
    const ByteReader file = OpenedFile(session.state);
    const StrArr& index = session.state.EntryIndex;
    for (size_t node = 0; node < index.size(); ++node) {
        const EntrySlot& slot = index[node];
        if (slot.isImage != 1 || slot.Empty())
            continue;
        DecodedImage image = DecodeImage(file.All(), slot.dataPosition, false);
        if (image.Decoded() && !image.picture.Empty())
            return std::move(image.picture);
    }
    return std::nullopt;
}

} // namespace

int Thumbnail(const ThumbnailArguments& args, Streams io) {
    Session session;
    session.Open(args.file);
    std::optional<brindle::Picture> picture = FirstPicture(session);
    if (!picture) {
        session.Finish(io.err);
        io.err << "thumbnail: " << args.file << " holds no picture, nothing written\n";
        return kExitHandlerError;
    }
    return WriteFileAndFinish(
        session, args.out, [&] { return EncodePng(ShrinkToFit(*picture, args.size)); }, io.err);
}

} // namespace brindle::cli
