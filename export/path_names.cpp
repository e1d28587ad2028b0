#include "export/path_names.h"

#include "io/output_folder.h"

#include <utility>

namespace brindle {
namespace {

// Controls, folder separators, and the characters Windows refuses in a name.
bool Replaced(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           std::string_view("/\\:<>\"|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// U+0080 to U+009F, the C1 controls, are the two bytes C2 80 to C2 9F.
bool IsC1Control(std::string_view utf8, size_t at) {
    return static_cast<unsigned char>(utf8[at]) == 0xC2 && at + 1 < utf8.size() &&
           static_cast<unsigned char>(utf8[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(utf8[at + 1]) <= 0x9F;
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The name as a case-blind file system compares it, for the letters a
// container's Windows-1252 text can hold: a to z, à to þ (not ÷), ÿ, š, œ
// and ž in upper case. Works on the UTF-8 bytes, which are whole
// characters here.
std::string CaseFolded(std::string_view utf8) {
    std::string folded(utf8);
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(folded[at]); };
        if (byte(i) < 0x80) {
            folded[i] = AsciiUpper(folded[i]);
            continue;
        }
        if (i + 1 >= folded.size())
            break;
        const unsigned char lead = byte(i);
        const unsigned char next = byte(i + 1);
        if (lead == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            folded[i + 1] = static_cast<char>(next - 0x20); // à..þ to À..Þ
        } else if (lead == 0xC3 && next == 0xBF) {
            folded[i] = static_cast<char>(0xC5); // ÿ to Ÿ (U+0178)
            folded[i + 1] = static_cast<char>(0xB8);
        } else if (lead == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) {
            folded[i + 1] = static_cast<char>(next - 1); // š, œ, ž to Š, Œ, Ž
        }
        ++i;
    }
    return folded;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (AsciiUpper(text[i]) != AsciiUpper(start[i]))
            return false;
    return true;
}

// The names Windows keeps for devices, whatever their case and extension
// ("nul.txt", "COM1.tar.gz"), blanks before the extension included: the
// file would be the device. Its digits include the superscripts 1 to 3.
bool IsDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (stem.size() == 3 && StartsWithIgnoringCase(stem, device))
            return true;
    for (std::string_view port : {"COM", "LPT"}) {
        if (!StartsWithIgnoringCase(stem, port))
            continue;
        const std::string_view number = stem.substr(3);
        if (number.size() == 1 && number[0] >= '0' && number[0] <= '9')
            return true;
        for (std::string_view superscript : {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"})
            if (number == superscript)
                return true;
    }
    return false;
}

// Windows drops dots and blanks at a name's end, so "a." would become "a"
// (and "." and ".." name folders that exist): they become "_".
void ReplaceTrailingDotsAndBlanks(std::string& name) {
    for (size_t end = name.size(); end > 0 && (name[end - 1] == '.' || name[end - 1] == ' '); --end)
        name[end - 1] = '_';
}

// stem + tail cut to kMaxNameBytes by shortening the stem.
std::string Fit(std::string_view stem, std::string_view tail) {
    if (stem.size() + tail.size() > kMaxNameBytes) {
        size_t keep = tail.size() < kMaxNameBytes ? kMaxNameBytes - tail.size() : 0;
        if (keep < stem.size()) {
            // Back off to the start of a character.
            while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
                --keep;
            stem = stem.substr(0, keep);
        }
    }
    std::string name(stem);
    name += tail;
    ReplaceTrailingDotsAndBlanks(name); // a cut can end in them
    return name;
}

} // namespace

std::string SafeComponent(std::string_view utf8) {
    std::string name;
    name.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (IsC1Control(utf8, i)) {
            name += '_';
            ++i;
        } else {
            name += Replaced(static_cast<unsigned char>(utf8[i])) ? '_' : utf8[i];
        }
    }
    ReplaceTrailingDotsAndBlanks(name);
    if (name.empty())
        return "_";
    // Extraction's own temporary files start with the hidden prefix: no
    // extracted name may look like one, for a later run or a clean-up to
    // take for a leftover.
    if (IsDeviceName(name) || StartsWithIgnoringCase(name, io::kTemporaryPrefix))
        return '_' + name;
    return name;
}

std::string UniqueNames::Claim(std::string_view name, size_t tailLength) {
    if (tailLength > name.size())
        tailLength = name.size();
    std::string_view stem = name.substr(0, name.size() - tailLength);
    std::string_view tail = name.substr(name.size() - tailLength);
    std::string candidate = Fit(stem, tail);
    std::string key = CaseFolded(candidate);
    if (taken_.count(key) != 0) {
        int& copy = nextCopy_.try_emplace(key, 2).first->second;
        do {
            candidate = Fit(stem, " (" + std::to_string(copy++) + ")" + std::string(tail));
            key = CaseFolded(candidate);
        } while (taken_.count(key) != 0);
    }
    taken_.insert(std::move(key));
    return candidate;
}

} // namespace brindle
