// thumbnail: the container's first picture, shrunk, as a PNG, for file
// managers' previews. The container is read only as far as that picture.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"

#include "export/png_writer.h"
#include "export/shrink_picture.h"
#include "session/first_picture.h"

#include <ostream>
#include <string>

namespace brindle::cli {

int Thumbnail(const ThumbnailArguments& args, Streams io) {
    const StreamedPicture found = FirstPictureOfFile(args.file);
    if (!found.picture) {
        Finish(found.errors, io.err);
        io.err << "thumbnail: " << EscapeControls(args.file)
               << " holds no picture, nothing written\n";
        return kExitHandlerError;
    }
    // Written as the viewer's saves write a file, and failing as they fail.
    ContainerSession writer;
    writer.WriteFile(args.out, [&] { return EncodePng(ShrinkToFit(*found.picture, args.size)); });
    return Finish(writer, io.err);
}

} // namespace brindle::cli
