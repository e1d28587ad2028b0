#pragma once
// Names for the files and folders that extraction makes: one path component
// each, UTF-8, that the file system can hold and that never repeats within
// its folder.

#include "base/keyed_hash.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace brindle {

// The longest name most file systems hold, in bytes.
inline constexpr size_t kMaxNameBytes = 255;

// A name that one folder can hold on Linux and on Windows alike, so an
// extracted folder can be copied from one to the other intact:
// - folder separators, control characters (C0, DEL and C1, U+0080 to
//   U+009F) and what Windows refuses (< > : " | ? *) become "_", so a name
//   stays one component and prints on one line;
// - dots and blanks at the end become "_" (Windows would drop them, and "."
//   and ".." name folders that exist); an empty name becomes "_";
// - a name Windows keeps for a device (CON, PRN, AUX, NUL, COM0 to COM9 and
//   LPT0 to LPT9, with any extension and in any case) gains a leading "_",
//   and so does a name that starts like extraction's temporary files
//   (io::kTemporaryPrefix, in any case), so none can be taken for one.
std::string SafeComponent(std::string_view utf8);

// Hands out names that are unique within one folder, where names that
// differ only in case count as the same: Windows (and a FAT or NTFS disk
// on Linux) holds one file for "glow.tga" and "Glow.tga", so the second
// would overwrite the first. Extraction names the same files on every
// system.
class UniqueNames {
public:
    // The name itself when free, else the name with " (2)", " (3)", ...
    // inserted before its last tailLength bytes (an extension, an index),
    // which are kept. A name longer than kMaxNameBytes loses bytes before its
    // tail, never splitting a UTF-8 character, and the dots and blanks the
    // cut leaves at its end become "_".
    std::string Claim(std::string_view name, size_t tailLength = 0);

private:
    // Keyed hashes: names come from the file, which must not be able to
    // crowd them into one bucket.
    // Both are keyed by the name in upper case (CaseFolded).
    std::unordered_set<std::string, KeyedStringHash> taken_;
    // Per first choice, the copy number to try next, so many equal names
    // cost no more than different ones.
    std::unordered_map<std::string, int, KeyedStringHash> nextCopy_;
};

} // namespace brindle
