#pragma once
// Creates or replaces a file and writes it in one piece.

#include <cstdint>
#include <span>
#include <string>

namespace brindle {

// The guarded save (io::SaveFile) with the messages the save commands show:
// throws AppError("Cannot create file <path>") when the file cannot be made
// or put in place, and AppError("Stream write error") when the bytes do not
// all reach it; nothing of the attempt remains either way.
void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

} // namespace brindle
