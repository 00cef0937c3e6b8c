#include "platform/linux/SessionBusLauncherBadges.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QMutexLocker>

#include "core/Logging.h"

namespace tavlo::platform {

SessionBusLauncherBadges::SessionBusLauncherBadges(QObject* parent) : LauncherBadges(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCWarning(lcPlatform) << "No session bus for launcher badges:" << bus.lastError().message();
        return;
    }
    listening_ = bus.connect(QString(), QString(), kInterface, QStringLiteral("Update"), this,
                             SLOT(update(QString, QVariantMap)));
    if (!listening_) qCWarning(lcPlatform) << "Launcher badge updates cannot be received:" << bus.lastError().message();
}

SessionBusLauncherBadges& SessionBusLauncherBadges::shared() {
    static auto* badges = new SessionBusLauncherBadges(QCoreApplication::instance());
    return *badges;
}

std::optional<LauncherBadges::Badge> SessionBusLauncherBadges::badge(const QString& desktopId) const {
    QMutexLocker lock(&mutex_);
    const auto found = badges_.constFind(desktopId);
    if (found == badges_.cend()) return std::nullopt;
    return *found;
}

void SessionBusLauncherBadges::update(const QString& applicationUri, const QVariantMap& properties) {
    static const QString scheme = QStringLiteral("application://");
    if (!applicationUri.startsWith(scheme)) return;
    const QString desktopId = applicationUri.mid(scheme.size());
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/'))) return;
    {
        QMutexLocker lock(&mutex_);
        Badge& badge = badges_[desktopId];
        if (const QVariant count = properties.value(QStringLiteral("count")); count.canConvert<qint64>())
            badge.count = count.toLongLong();
        if (const QVariant visible = properties.value(QStringLiteral("count-visible")); visible.isValid())
            badge.countVisible = visible.toBool();
    }
    emit changed();
}

}  // namespace tavlo::platform
