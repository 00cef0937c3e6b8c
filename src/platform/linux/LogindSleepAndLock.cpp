#include "platform/linux/LogindSleepAndLock.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "core/Logging.h"

namespace tavlo::platform {

namespace {
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString login1Manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString login1Session = QStringLiteral("org.freedesktop.login1.Session");
const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString lockedHint = QStringLiteral("LockedHint");
}  // namespace

LogindSleepAndLock::LogindSleepAndLock(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : SleepAndLock(parent), systemBus_(std::move(systemBus)), sessionBus_(std::move(sessionBus)) {
    if (!systemBus_.isConnected()) {
        qCWarning(lcPlatform) << "No system bus: sleep, wake and session locks are not followed";
    } else {
        systemBus_.connect(login1, login1Path, login1Manager, QStringLiteral("PrepareForSleep"), this,
                           SLOT(prepareForSleep(bool)));
        findOwnSession();
    }
    if (!sessionBus_.isConnected()) {
        qCWarning(lcPlatform) << "No session bus: the screen saver's lock is not followed";
    } else {
        // The screen saver answers on either path depending on the desktop.
        for (const QString& path : {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")}) {
            sessionBus_.connect(screenSaver, path, screenSaver, QStringLiteral("ActiveChanged"), this,
                                SLOT(screenSaverActiveChanged(bool)));
        }
    }
}

LogindSleepAndLock& LogindSleepAndLock::shared() {
    static auto* instance = new LogindSleepAndLock(QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
                                                   QCoreApplication::instance());
    return *instance;
}

void LogindSleepAndLock::findOwnSession() {
    const QByteArray sessionId = qgetenv("XDG_SESSION_ID");
    QDBusMessage call =
        sessionId.isEmpty()
            ? QDBusMessage::createMethodCall(login1, login1Path, login1Manager, QStringLiteral("GetSessionByPID"))
            : QDBusMessage::createMethodCall(login1, login1Path, login1Manager, QStringLiteral("GetSession"));
    if (sessionId.isEmpty()) {
        call << quint32(QCoreApplication::applicationPid());
    } else {
        call << QString::fromUtf8(sessionId);
    }
    auto* watcher = new QDBusPendingCallWatcher(systemBus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            qCWarning(lcPlatform) << "No login session found; session locks are not followed:"
                                  << reply.error().message();
            return;
        }
        watchSession(reply.value().path());
    });
}

void LogindSleepAndLock::watchSession(const QString& path) {
    systemBus_.connect(login1, path, login1Session, QStringLiteral("Lock"), this, SLOT(sessionLocked()));
    systemBus_.connect(login1, path, login1Session, QStringLiteral("Unlock"), this, SLOT(sessionUnlocked()));
    systemBus_.connect(login1, path, properties, QStringLiteral("PropertiesChanged"), this,
                       SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    readLockedHint(path);
}

void LogindSleepAndLock::readLockedHint(const QString& path) {
    QDBusMessage call = QDBusMessage::createMethodCall(login1, path, properties, QStringLiteral("Get"));
    call << login1Session << lockedHint;
    auto* watcher = new QDBusPendingCallWatcher(systemBus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (reply.isError()) {
            qCWarning(lcPlatform) << "The session's lock hint could not be read:" << reply.error().message();
            return;
        }
        // Only a locked session says more than the signals will.
        if (reply.value().variant().toBool()) setLocked(true);
    });
}

void LogindSleepAndLock::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                  const QStringList&) {
    if (interface != login1Session || !changed.contains(lockedHint)) return;
    setLocked(changed.value(lockedHint).toBool());
}

void LogindSleepAndLock::prepareForSleep(bool starting) {
    if (starting) {
        emit willSleep();
    } else {
        emit didWake();
    }
}

void LogindSleepAndLock::sessionLocked() {
    setLocked(true);
}

void LogindSleepAndLock::sessionUnlocked() {
    setLocked(false);
}

void LogindSleepAndLock::screenSaverActiveChanged(bool active) {
    setLocked(active);
}

void LogindSleepAndLock::setLocked(bool locked) {
    if (locked_ == locked) return;
    locked_ = locked;
    if (locked) {
        emit screenLocked();
    } else {
        emit screenUnlocked();
    }
}

}  // namespace tavlo::platform
