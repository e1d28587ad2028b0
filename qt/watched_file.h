#pragma once
// The open file, watched on the disk. A rewrite in place, or a replacement
// under its name (a save that writes a temporary file and renames it over
// the old one), is reported once the file has stayed the same for half a
// second, so a save still being written is not read half done. A file
// that disappears is not reported; one that comes back under its name is.
// Its folder is watched too: a replacement takes the old file, and the
// watch on it, away.

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace brindle::qt {

class WatchedFile : public QObject {
public:
    static constexpr int kSettleMilliseconds = 500;

    explicit WatchedFile(QObject* parent = nullptr);

    // Watches path from now on; the file as it is now counts as seen.
    void Watch(const QString& path);
    const QString& Path() const { return path_; }
    // Run when the file has changed and settled.
    void SetChangedHandler(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    // What tells one state of the file from another.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        QDateTime metadataChanged;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp StampOf(const QString& path);

    // Something happened to the file or in its folder.
    void Touched();
    // No news for the settling time: report the file if it changed.
    void Settled();
    void WatchFileAgain();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString path_;
    Stamp seen_;    // as it was when opened, or last reported
    Stamp pending_; // as it was when the settling time started
    std::function<void()> changed_;
};

} // namespace brindle::qt
