#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/NotificationCalls.h"
#include "platform/SecretStore.h"

namespace tavlo::platform {

// A session bus monitor of other applications' notification calls, what
// SessionBusNotificationCalls tells (see there). Safe from any thread.
class NotificationMonitor {
public:
    virtual ~NotificationMonitor() = default;
    // The first ask becomes the monitor.
    virtual bool observing() = 0;
    virtual bool observingAllowed() = 0;
    virtual QList<NotificationCalls::Call> recentCalls() const = 0;
    virtual QList<NotificationCalls::Call> takeCalls() = 0;
};

// The desktop's services reached through GLib's object system (libsecret's
// Secret Service items, GSettings, a GDBus monitor), which the module
// tavlo-desktop-gio offers, so that GIO, libsecret and what they pull in load
// the first time one of them is used, not before the tray icon of every start.
class GioModule {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-desktop-gio");

    virtual ~GioModule() = default;
    virtual SecretStore& secretItems() = 0;
    // Whether GNOME's notification banners setting exists on this computer.
    virtual bool bannersSettingAvailable() = 0;
    virtual bool bannersShown() = 0;
    // False when the setting is not writable.
    virtual bool showBanners(bool shown) = 0;
    // `called` runs on the bus connection's worker thread after each counted call, never after the monitor is gone.
    virtual std::unique_ptr<NotificationMonitor> notificationMonitor(QStringList rules,
                                                                     std::function<void()> called) = 0;
};

// The module's instance, loading it on the first call; null when it cannot be
// loaded, with the reason logged.
GioModule* loadedGio();

}  // namespace tavlo::platform
