#pragma once

#include <QDBusConnection>
#include <optional>

#include "platform/SleepAndLock.h"

namespace tavlo::platform {

// Sleep and wake from logind's PrepareForSleep on the system bus; the screen
// lock from this login session's Lock and Unlock signals and its LockedHint
// (read once found, then followed; a lock screen that sets only the hint, or
// a session locked before the program started), and from the screen saver's
// ActiveChanged on the session bus. Only the services' own bus names
// are listened to, and a lock reported by both sources is signalled once.
class LogindSleepAndLock : public SleepAndLock {
    Q_OBJECT
public:
    LogindSleepAndLock(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);

    // Over the process's system and session buses, created on first use.
    static LogindSleepAndLock& shared();

private slots:
    void prepareForSleep(bool starting);
    void sessionLocked();
    void sessionUnlocked();
    void screenSaverActiveChanged(bool active);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void findOwnSession();
    void watchSession(const QString& path);
    void readLockedHint(const QString& path);
    void setLocked(bool locked);

    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
    std::optional<bool> locked_;
};

}  // namespace tavlo::platform
