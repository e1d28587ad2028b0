#include "qt/watched_file.h"

#include <QFileInfo>

namespace brindle::qt {

WatchedFile::WatchedFile(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Touched(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Touched(); });
}

WatchedFile::Stamp WatchedFile::StampOf(const QString& path) {
    QFileInfo info(path);
    info.setCaching(false);
    if (!info.exists())
        return Stamp{};
    return Stamp{true, info.size(), info.lastModified(),
                 info.fileTime(QFileDevice::FileMetadataChangeTime)};
}

void WatchedFile::Watch(const QString& path) {
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    settle_.stop();
    path_ = path;
    seen_ = pending_ = StampOf(path_);
    watcher_.addPath(QFileInfo(path_).absolutePath());
    WatchFileAgain();
}

void WatchedFile::WatchFileAgain() {
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
}

void WatchedFile::Touched() {
    WatchFileAgain();
    // Most news from the folder is about other files: only a change to this
    // one starts the settling time again, or a busy folder (a download, a
    // log written beside it) would put the reload off for ever.
    const Stamp now = StampOf(path_);
    if (now == (settle_.isActive() ? pending_ : seen_))
        return;
    pending_ = now;
    settle_.start();
}

void WatchedFile::Settled() {
    const Stamp now = StampOf(path_);
    if (now != pending_) {
        // Still changing: wait for it to settle.
        pending_ = now;
        settle_.start();
        return;
    }
    if (!now.exists || now == seen_)
        return;
    seen_ = now;
    WatchFileAgain();
    if (changed_)
        changed_();
}

} // namespace brindle::qt
