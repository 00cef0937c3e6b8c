#pragma once

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>

namespace tavlo::pocket {

// The drawer items' file previews in memory, keyed by "path:mtime:size" so a
// changed file gets a new one. Bounded: at 128 previews the next one empties
// the cache, and beyond 256 remembered requests only the cached keys are kept.
class PocketPreviewCache {
public:
    static constexpr qsizetype kMaxPreviews = 128;
    static constexpr qsizetype kMaxRequests = 256;

    // The path, its modification time in seconds since 1970 (to the
    // millisecond, so a rewrite within a second counts) and its size in bytes.
    static QString key(const QString& path, const QDateTime& modified, qint64 size);

    const QIcon* preview(const QString& key) const;
    // Remembers the key; true only the first time, when a thumbnail is to be asked for.
    bool request(const QString& key);
    void store(const QString& key, const QIcon& preview);

    const QHash<QString, QIcon>& previews() const { return previews_; }
    const QSet<QString>& requested() const { return requested_; }

    // The desktop's icon for a file version without a preview, kept so that
    // redraws do not ask the desktop again; at most 256, emptied when full.
    const QIcon* desktopIcon(const QString& key) const;
    void storeDesktopIcon(const QString& key, const QIcon& icon);

private:
    QHash<QString, QIcon> previews_;
    QSet<QString> requested_;
    QHash<QString, QIcon> desktopIcons_;
};

}  // namespace tavlo::pocket
