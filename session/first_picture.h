#pragma once
// A container's first picture, for its thumbnail: the first image entry in
// tree order whose record decodes and is not empty, as the record holds it
// (unblended, with its alpha).
//
// A file manager asks for every container in a folder, so the picture is
// also found from the file read as a stream, only as far as it lies: the
// bytes read, and the memory held, grow with where the picture is and not
// with the file's size. It is the picture the whole file gives.

#include "base/picture.h"
#include "session/container_session.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brindle {

// Over a container opened whole.
std::optional<Picture> FirstPicture(const ContainerSession& session);

struct StreamedPicture {
    std::optional<Picture> picture;
    // Without a picture, the errors the whole file's open raises (as the
    // message box shows them); the read's own, too. With one, none: what
    // lies past it is not read.
    std::vector<std::string> errors;
    int64_t bytesRead = 0; // of the file, from its start
};

// Fills into with the file's next bytes, all of them; throws AppError when
// it cannot.
using ReadNext = std::function<void(std::span<uint8_t> into)>;

// Most containers' types, string table and first picture lie in this many
// bytes: the first read takes them at once.
inline constexpr int64_t kFirstPictureRead = int64_t{256} << 10;

// From a file of fileSize bytes, read from its start by read, firstRead
// bytes and then at least as many again as were read each time.
StreamedPicture FirstPictureStreamed(int64_t fileSize, const ReadNext& read,
                                     int64_t firstRead = kFirstPictureRead);
// From the file at path, refused and reported as an open refuses it.
StreamedPicture FirstPictureOfFile(const std::string& path);
// From bytes in memory, read as from a file.
StreamedPicture FirstPictureOfBytes(std::span<const uint8_t> bytes,
                                    int64_t firstRead = kFirstPictureRead);

} // namespace brindle
