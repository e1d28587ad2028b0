#pragma once
// The guarded save of one file the user chose.

#include "io/failure.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace brindle::io {

// Writes bytes under a temporary name in path's folder, puts them on the
// disk and then renames the file to path (UTF-8): the name never holds a
// half-made file, and a failed save keeps the file that was there. A link
// at path is never followed, and only a regular file that the user may
// write is replaced; anything else there is refused, except a character
// device (/dev/null), which is written into as it stands. On a failure
// nothing of the attempt remains.
std::optional<WriteFailure> SaveFile(const std::string& path, std::span<const uint8_t> bytes);

} // namespace brindle::io
