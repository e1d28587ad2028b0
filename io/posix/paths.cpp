/*
 * Makes a relative path absolute by putting the working folder from getcwd in front.
 */
#include "io/paths.h"

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace brindle::io {

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.starts_with('/'))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    if (!folder)
        return path;
    std::string absolute = folder.get();
    // The root already ends in a slash: "/" and "a" give "/a", not "//a".
    if (!absolute.ends_with('/'))
        absolute += '/';
    return absolute + path;
}

} // namespace brindle::io
