#include "session/first_picture.h"

#include "base/app_error.h"
#include "base/handler_guard.h"
#include "xom/byte_reader.h"
#include "xom/layout.h"
#include "xom/read_file.h"

#include <algorithm>
#include <cstring>

namespace brindle {
namespace {

struct Search {
    std::optional<Picture> picture;
    // Over the file's first bytes only: an image record before any picture
    // whose pixels reach past them, and the bytes it needs. With more of the
    // file it may decode, so nothing after it can be the first picture yet.
    std::optional<int64_t> cutShortNeeds;
};

Search SearchPictures(const ContainerSession& session, bool wholeFile) {
    for (int64_t node = 0; node < session.NodeCount(); ++node) {
        std::optional<DecodedImage> image = session.EntryImage(node);
        if (!image)
            continue;
        if (image->Decoded() && !image->picture.Empty())
            return {std::move(image->picture), std::nullopt};
        if (!wholeFile && image->refusal == ImageRefusal::PastFileEnd)
            return {std::nullopt, image->pixelBlock + image->record.PixelBlockSize()};
    }
    return {};
}

} // namespace

std::optional<Picture> FirstPicture(const ContainerSession& session) {
    return SearchPictures(session, true).picture;
}

// The file's first bytes are opened as if they were all of it, and their
// walk searched. Its answer is the whole file's once the walk starts where
// the whole file's does (the fields that place the first entry lie before
// it) and a picture is found before any record cut short: each entry before
// it then has its tag, the fields its detail line reads and its record
// inside those bytes, and so the same place in the walk, the same errors
// and the same refusals as in the whole file. Which types hold pictures
// follows from their names, which lie in their records; what the strings
// say only makes texts. Otherwise more is read (at least twice as much, so
// the walks cost no more than twice the last one) until the file ends.
StreamedPicture FirstPictureStreamed(int64_t fileSize, const ReadNext& read, int64_t firstRead) {
    StreamedPicture result;
    std::vector<uint8_t> bytes;
    int64_t want = std::min(fileSize, std::max<int64_t>(firstRead, 1));
    for (;;) {
        const size_t had = bytes.size();
        bytes.resize(static_cast<size_t>(want));
        read(std::span<uint8_t>(bytes).subspan(had));
        result.bytesRead = want;
        const bool wholeFile = want == fileSize;
        const ByteReader head(bytes);
        const int64_t firstEntry = ReadStringBlock(head, ReadTypeCount(head)).EntriesStart();
        if (!wholeFile && want < firstEntry) {
            want = std::min(fileSize, std::max(2 * want, firstEntry));
            continue;
        }
        ContainerSession session;
        session.OpenBytes(bytes, std::string());
        Search found = SearchPictures(session, wholeFile);
        if (found.picture || wholeFile) {
            result.picture = std::move(found.picture);
            if (!result.picture)
                result.errors = session.Errors();
            return result;
        }
        want = std::min(fileSize, std::max(2 * want, found.cutShortNeeds.value_or(0)));
    }
}

StreamedPicture FirstPictureOfFile(const std::string& path) {
    StreamedPicture result;
    RunGuarded(
        [&] {
            FileStream file(path);
            result = FirstPictureStreamed(file.Size(),
                                          [&](std::span<uint8_t> into) { file.Read(into); });
        },
        [&](const std::string& message) { result.errors = {MessageBoxText(message)}; });
    return result;
}

StreamedPicture FirstPictureOfBytes(std::span<const uint8_t> bytes, int64_t firstRead) {
    size_t position = 0;
    return FirstPictureStreamed(
        static_cast<int64_t>(bytes.size()),
        [&](std::span<uint8_t> into) {
            if (!into.empty())
                std::memcpy(into.data(), bytes.data() + position, into.size());
            position += into.size();
        },
        firstRead);
}

} // namespace brindle
