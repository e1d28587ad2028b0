#include "qt/dropped_file.h"

#include <QDir>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace brindle::qt {
namespace {

bool IsThisMachine(const QString& host) {
    return host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

std::optional<QString> LocalPath(const QUrl& url) {
    // Another host's file would read as a path of this one ("//host/..."),
    // and a relative one as a file in the working folder: neither is the
    // file that was dragged.
    if (!url.isLocalFile() || !IsThisMachine(url.host()))
        return std::nullopt;
    // With the host gone, the local path is what the system calls the file:
    // "/tmp/a.xom" here, "C:/Mods/a.xom" on Windows (never "/C:/Mods/...").
    QUrl local(url);
    local.setHost(QString());
    QString path = local.toLocalFile();
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> DroppedFile(const QMimeData& data) {
    if (!data.hasUrls())
        return std::nullopt;
    for (const QUrl& url : data.urls())
        if (std::optional<QString> path = LocalPath(url))
            return path;
    return std::nullopt;
}

} // namespace brindle::qt
