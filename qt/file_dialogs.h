#pragma once
// OpenDialog1, SaveDialog1 and SaveDialog2: no title, no default extension;
// the open dialog takes names of files that do not exist (the open command
// reports them), the save dialogs replace files without asking.

#include "window/window_ops.h"

#include <QString>

#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace brindle::qt {

// The one filter entry of each dialog.
QString DialogFilter(FileDialog dialog);

// The dialog ready to show in startFolder, proposing a file name there (a
// proposed path keeps only its file name).
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, FileDialog dialog,
                                            const QString& proposedName,
                                            const QString& startFolder);

// Shows the dialog modally; the chosen path, or nullopt when the user
// cancelled.
std::optional<QString> RunFileDialog(QFileDialog& box);

} // namespace brindle::qt
