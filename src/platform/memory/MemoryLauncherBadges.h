#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "platform/LauncherBadges.h"

namespace tavlo::platform {

// Badges a test sets by hand.
class MemoryLauncherBadges : public LauncherBadges {
    Q_OBJECT
public:
    using LauncherBadges::LauncherBadges;

    bool listening() const override {
        QMutexLocker lock(&mutex_);
        return listening_;
    }
    std::optional<Badge> badge(const QString& desktopId) const override {
        QMutexLocker lock(&mutex_);
        const auto found = badges_.constFind(desktopId);
        if (found == badges_.cend()) return std::nullopt;
        return *found;
    }

    void setListening(bool listening) {
        QMutexLocker lock(&mutex_);
        listening_ = listening;
    }
    void set(const QString& desktopId, Badge badge) {
        {
            QMutexLocker lock(&mutex_);
            badges_.insert(desktopId, badge);
        }
        emit changed();
    }

private:
    mutable QMutex mutex_;
    bool listening_ = true;
    QHash<QString, Badge> badges_;
};

}  // namespace tavlo::platform
