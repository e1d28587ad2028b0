#pragma once
// What a drop on the window offers to open: the first local file among the
// URLs it carries.

#include <QString>

#include <optional>

class QMimeData;

namespace brindle::qt {

// The absolute path of the first URL that names a file on this machine, or
// nullopt when none does (text, remote URLs, another host's files, relative
// or empty paths).
std::optional<QString> DroppedFile(const QMimeData& data);

} // namespace brindle::qt
