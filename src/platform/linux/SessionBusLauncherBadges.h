#pragma once

#include <QHash>
#include <QMutex>
#include <QVariantMap>
#include <atomic>

#include "platform/LauncherBadges.h"

namespace tavlo::platform {

// Listens on the session bus for com.canonical.Unity.LauncherEntry Update
// signals, the way launchers learn an application's count, and keeps the last
// count of each application. An update may carry only some properties; the
// others keep their earlier values.
class SessionBusLauncherBadges : public LauncherBadges {
    Q_OBJECT
public:
    static inline const QString kInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

    explicit SessionBusLauncherBadges(QObject* parent = nullptr);

    static SessionBusLauncherBadges& shared();

    bool listening() const override { return listening_; }
    std::optional<Badge> badge(const QString& desktopId) const override;

private slots:
    void update(const QString& applicationUri, const QVariantMap& properties);

private:
    std::atomic<bool> listening_{false};
    mutable QMutex mutex_;
    QHash<QString, Badge> badges_;
};

}  // namespace tavlo::platform
