#pragma once
// Paths as the platform spells them.

#include <string>

namespace brindle::io {

// path (UTF-8) made absolute against the working folder, as a file dialog
// would hand it back; unchanged when it is absolute already or when the
// working folder cannot be told.
std::string AbsolutePath(const std::string& path);

} // namespace brindle::io
