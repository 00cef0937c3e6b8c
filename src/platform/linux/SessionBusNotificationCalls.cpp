#include "platform/linux/SessionBusNotificationCalls.h"

#include <QMetaObject>

#include "platform/linux/GioModule.h"

namespace tavlo::platform {

const QStringList& SessionBusNotificationCalls::rules() {
    static const QStringList rules{
        QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',member='Notify'"),
        QStringLiteral("type='method_call',interface='org.gtk.Notifications',member='AddNotification'"),
        QStringLiteral("type='method_call',interface='org.freedesktop.portal.Notification',member='AddNotification'"),
        QStringLiteral(
            "type='method_call',interface='org.freedesktop.impl.portal.Notification',member='AddNotification'"),
        QStringLiteral("type='method_return',sender='org.freedesktop.Notifications'"),
        QStringLiteral("type='error',sender='org.freedesktop.Notifications'"),
        QStringLiteral("type='method_return',sender='org.gtk.Notifications'"),
        QStringLiteral("type='error',sender='org.gtk.Notifications'"),
        QStringLiteral("type='method_return',sender='org.freedesktop.portal.Desktop'"),
        QStringLiteral("type='error',sender='org.freedesktop.portal.Desktop'"),
        // The bus itself refuses a call when no notification service runs.
        QStringLiteral("type='error',sender='org.freedesktop.DBus'"),
    };
    return rules;
}

SessionBusNotificationCalls::SessionBusNotificationCalls(QObject* parent)
    : NotificationCalls(parent), tellCalled_([this] {
          QMetaObject::invokeMethod(
              this, [this] { emit called(); }, Qt::QueuedConnection);
      }) {}

// The monitor goes first: after its destructor its worker thread tells nothing more.
SessionBusNotificationCalls::~SessionBusNotificationCalls() = default;

SessionBusNotificationCalls& SessionBusNotificationCalls::shared() {
    static auto* calls = new SessionBusNotificationCalls();  // lives as long as the process, like its bus thread
    return *calls;
}

NotificationMonitor* SessionBusNotificationCalls::monitor() const {
    std::call_once(loadOnce_, [this] {
        GioModule* gio = loadedGio();
        if (!gio) return;
        monitor_ = gio->notificationMonitor(rules(), tellCalled_);
    });
    return monitor_.get();
}

bool SessionBusNotificationCalls::observing() const {
    NotificationMonitor* calls = monitor();
    return calls && calls->observing();
}

bool SessionBusNotificationCalls::observingAllowed() const {
    NotificationMonitor* calls = monitor();
    return calls && calls->observingAllowed();
}

QList<NotificationCalls::Call> SessionBusNotificationCalls::recentCalls() const {
    NotificationMonitor* calls = monitor();
    return calls ? calls->recentCalls() : QList<Call>();
}

QList<NotificationCalls::Call> SessionBusNotificationCalls::takeCalls() {
    NotificationMonitor* calls = monitor();
    return calls ? calls->takeCalls() : QList<Call>();
}

QStringList SessionBusNotificationCalls::eventRules() const {
    // One monitor listens for the calls of all three roads; the rules of their answers only decide which count.
    return observing() ? QStringList{rules().first()} : QStringList();
}

}  // namespace tavlo::platform
