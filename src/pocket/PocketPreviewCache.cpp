#include "pocket/PocketPreviewCache.h"

namespace tavlo::pocket {

QString PocketPreviewCache::key(const QString& path, const QDateTime& modified, qint64 size) {
    const double seconds = modified.isValid() ? modified.toMSecsSinceEpoch() / 1000.0 : 0.0;
    return path + u':' + QString::number(seconds, 'g', 16) + u':' + QString::number(size);
}

const QIcon* PocketPreviewCache::preview(const QString& key) const {
    const auto found = previews_.constFind(key);
    return found == previews_.constEnd() ? nullptr : &found.value();
}

bool PocketPreviewCache::request(const QString& key) {
    if (requested_.contains(key)) return false;
    requested_.insert(key);
    return true;
}

void PocketPreviewCache::store(const QString& key, const QIcon& preview) {
    if (previews_.size() >= kMaxPreviews) previews_.clear();
    previews_.insert(key, preview);
    if (requested_.size() > kMaxRequests) {
        requested_.clear();
        for (auto it = previews_.cbegin(); it != previews_.cend(); ++it) requested_.insert(it.key());
    }
}

const QIcon* PocketPreviewCache::desktopIcon(const QString& key) const {
    const auto found = desktopIcons_.constFind(key);
    return found == desktopIcons_.constEnd() ? nullptr : &found.value();
}

void PocketPreviewCache::storeDesktopIcon(const QString& key, const QIcon& icon) {
    if (desktopIcons_.size() >= kMaxRequests) desktopIcons_.clear();
    desktopIcons_.insert(key, icon);
}

}  // namespace tavlo::pocket
