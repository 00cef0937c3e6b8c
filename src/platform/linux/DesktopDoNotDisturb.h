#pragma once

#include <QDBusConnection>
#include <QString>
#include <optional>

#include "platform/DoNotDisturbSwitch.h"

namespace tavlo::platform {

// KDE Plasma's Do Not Disturb: an inhibition of the notification server
// (`Inhibit` on org.freedesktop.Notifications). At most one is held: a second
// switch on keeps it, one switch off releases it. The server drops it by
// itself when this process leaves the bus.
class NotificationInhibition : public DoNotDisturbSwitch {
public:
    NotificationInhibition(QDBusConnection bus, QString reason);
    bool available() override;
    void setOn(bool on) override;

private:
    QDBusConnection bus_;
    QString reason_;
    std::optional<uint> cookie_;
};

// GNOME's Do Not Disturb: the GSettings key "show-banners" of
// "org.gnome.desktop.notifications", false while on.
class NotificationBannersSetting : public DoNotDisturbSwitch {
public:
    bool available() override;
    void setOn(bool on) override;
};

// The switch this desktop offers: Plasma's inhibition where the notification
// server takes one, else GNOME's setting where its schema is installed, else none.
class DesktopDoNotDisturb : public DoNotDisturbSwitch {
public:
    explicit DesktopDoNotDisturb(QDBusConnection bus, QString reason);
    bool available() override;
    void setOn(bool on) override;

private:
    DoNotDisturbSwitch* chosen();

    NotificationInhibition inhibition_;
    NotificationBannersSetting banners_;
};

}  // namespace tavlo::platform
