#pragma once

#include <QDBusConnection>
#include <QObject>

#include "platform/NotificationAuthorization.h"

namespace tavlo::platform {

// The desktop shows this program's notifications while a notification service
// owns "org.freedesktop.Notifications" on the session bus, or the bus would
// start one for the first notification; Linux keeps no per-application grant.
class SessionBusNotificationAuthorization : public QObject, public NotificationAuthorization {
    Q_OBJECT
public:
    explicit SessionBusNotificationAuthorization(QDBusConnection bus = QDBusConnection::sessionBus(),
                                                 QObject* parent = nullptr);
    static SessionBusNotificationAuthorization& shared();

    void read(std::function<void(bool authorized)> done) override;

private:
    void readActivatable(std::function<void(bool authorized)> done);

    QDBusConnection bus_;
};

}  // namespace tavlo::platform
