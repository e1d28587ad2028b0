/*
 * Builds the save dialogs' file names from a tree label: the text after the first "(" is kept, the
 * first ")" (or a ".tga)" or ".TGA)" ending) is removed, "/", ":" and "\" become "_", and the
 * suffix is appended.
 */
#include "export/file_names.h"

namespace brindle {
namespace {

// Everything up to and including the first "(", when there is one.
std::string AfterFirstOpening(std::string_view label) {
    // Without any "(" the whole label is kept.
    size_t open = label.find('(');
    return std::string(open == std::string_view::npos ? label : label.substr(open + 1));
}

void EraseFirst(std::string& text, std::string_view what) {
    size_t at = text.find(what);
    if (at != std::string::npos)
        text.erase(at, what.size());
}

// Folder separators of either system and drive colons.
void ReplaceSeparators(std::string& text) {
    for (char& c : text)
        if (c == '/' || c == ':' || c == '\\')
            c = '_';
}

} // namespace

std::string EntryFileName(std::string_view label, int32_t siblingIndex) {
    std::string name = AfterFirstOpening(label);
    EraseFirst(name, ")");
    ReplaceSeparators(name);
    // Example: sibling index 4 appends "_(4).bin".
    name += "_(" + std::to_string(siblingIndex) + ").bin";
    return name;
}

std::string TgaDefaultName(std::string_view label) {
    std::string name = AfterFirstOpening(label);
    // Only the first occurrence of each is erased: "0x20 (a.TGA)" becomes "a.TGA)", then "a", then
    // "a.tga".
    EraseFirst(name, ".tga)");
    EraseFirst(name, ".TGA)");
    EraseFirst(name, ")");
    ReplaceSeparators(name);
    name += ".tga";
    return name;
}

std::string PngDefaultName(std::string_view label) {
    std::string name = TgaDefaultName(label);
    // TgaDefaultName always ends with the ".tga" it appended, so its last four characters are
    // exactly that suffix.
    name.replace(name.size() - 4, 4, ".png");
    return name;
}

} // namespace brindle
