#pragma once
// Creates or replaces a file and writes it in one piece.

#include <cstdint>
#include <span>
#include <string>

namespace brindle {

// Writes bytes under a temporary name in path's folder, then renames it to
// path: the name never holds a half-made file, and a failed replace keeps
// the old one. Throws AppError("Cannot create file <path>") when the file
// cannot be made or put in place, and AppError("Stream write error") when
// the bytes do not all reach it; nothing of the attempt remains either way.
// A link at path is never followed, and only a regular file is replaced;
// anything else there is refused, except a character device (/dev/null,
// /dev/full), which is written into as it stands.
void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

} // namespace brindle
