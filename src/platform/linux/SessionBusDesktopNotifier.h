#pragma once

#include "platform/DesktopNotifier.h"

namespace tavlo::platform {

// org.freedesktop.Notifications on the session bus: Notify and CloseNotification.
class SessionBusDesktopNotifier : public DesktopNotifier {
    Q_OBJECT
public:
    // The application name the desktop shows the notifications under.
    explicit SessionBusDesktopNotifier(QString applicationName, QObject* parent = nullptr);

    static SessionBusDesktopNotifier& shared();

    void post(const QString& title, const QString& body, std::function<void(std::optional<uint>)> done) override;
    void close(uint id) override;

private:
    QString applicationName_;
};

}  // namespace tavlo::platform
