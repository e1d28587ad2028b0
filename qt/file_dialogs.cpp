#include "qt/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace brindle::qt {

QString DialogFilter(FileDialog dialog) {
    switch (dialog) {
    case FileDialog::Open:
        return QStringLiteral("Worms3D resources file (*.xom)");
    case FileDialog::SaveData:
        return QStringLiteral("Data file (*.bin)");
    case FileDialog::SaveImage:
        return QStringLiteral("TGA image (*.tga)");
    }
    return {};
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, FileDialog dialog,
                                            const QString& proposedName,
                                            const QString& startFolder) {
    auto box = std::make_unique<QFileDialog>(parent);
    box->setNameFilter(DialogFilter(dialog));
    box->setFileMode(QFileDialog::AnyFile);
    box->setAcceptMode(dialog == FileDialog::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
    box->setOption(QFileDialog::DontConfirmOverwrite, true);
    box->setSizeGripEnabled(true);
    // Set even when it is the working folder: Qt's dialog would otherwise
    // start where some dialog of an earlier run left off.
    box->setDirectory(startFolder);
    // A proposed path would take the dialog back to its own folder.
    const QFileInfo proposed(proposedName);
    const QString name = proposed.isAbsolute() ? proposed.fileName() : proposedName;
    if (!name.isEmpty())
        box->selectFile(name);
    return box;
}

std::optional<QString> RunFileDialog(QFileDialog& box) {
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList chosen = box.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front();
}

} // namespace brindle::qt
