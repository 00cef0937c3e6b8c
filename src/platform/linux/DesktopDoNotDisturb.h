#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QString>
#include <atomic>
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
    std::optional<bool> switchOn(std::optional<bool> wasOn) override;
    void switchOff() override;
    // The server dropped the inhibition when the program that held it left the bus: nothing is left to end.
    bool putBack(bool) override { return true; }

private:
    QDBusConnection bus_;
    QString reason_;
    std::optional<uint> cookie_;
};

// GNOME's Do Not Disturb: the GSettings key "show-banners" of
// "org.gnome.desktop.notifications", false while on. Switching off puts back
// the value found when it was switched on (or handed over from before a
// restart), so banners the user had turned off stay off.
class NotificationBannersSetting : public DoNotDisturbSwitch {
public:
    bool available() override;
    std::optional<bool> switchOn(std::optional<bool> wasOn) override;
    void switchOff() override;
    bool putBack(bool wasOn) override;

private:
    std::optional<bool> hiddenBefore_;
};

// dunst's Do Not Disturb: its "paused" property (org.dunstproject.cmd0, what
// `dunstctl set-paused` sets). Switching off puts back the value found when it
// was switched on (or handed over from before a restart).
class DunstPause : public DoNotDisturbSwitch {
public:
    explicit DunstPause(QDBusConnection bus);
    bool available() override;
    std::optional<bool> switchOn(std::optional<bool> wasOn) override;
    void switchOff() override;
    bool putBack(bool wasOn) override;

private:
    std::optional<bool> paused();
    bool setPaused(bool pause);

    QDBusConnection bus_;
    std::optional<bool> pausedBefore_;
};

// The switch of the notification server that runs, as its
// GetServerInformation names it: GNOME Shell's banners setting, Plasma's
// inhibition, dunst's pause; any other server (or none) has no switch this
// program knows, so nothing is turned. Only the server that runs is asked: no
// call starts one the bus could start. Switching off reaches the switch that
// was switched on, whatever runs by then; a put back, the switch of the server
// that runs now. A server taking or leaving the notification server's name on
// the bus is told as a change of the switch, and the next switch on moves
// what is held to the server that runs then.
class DesktopDoNotDisturb : public DoNotDisturbSwitch {
public:
    explicit DesktopDoNotDisturb(QDBusConnection bus, QString reason);
    bool available() override;
    std::optional<bool> switchOn(std::optional<bool> wasOn) override;
    void switchOff() override;
    bool putBack(bool wasOn) override;
    void watchAvailability(std::function<void()> changed) override;

private:
    DoNotDisturbSwitch* chosen();

    QDBusConnection bus_;
    NotificationInhibition inhibition_;
    NotificationBannersSetting banners_;
    DunstPause dunst_;
    QDBusServiceWatcher serverWatcher_;
    std::function<void()> changed_;
    // Written by the one worker that switches; read by whoever asks available().
    std::atomic<DoNotDisturbSwitch*> switchedOn_ = nullptr;
    // The notification server's name changed owner since the switch was made (set on the main thread).
    std::atomic<bool> ownerChanged_ = false;
    // The worker's only: the switch last held and what its switch on found, kept across a server that goes and
    // comes back, so that the same kind of server is given back what the session found at its start.
    DoNotDisturbSwitch* lastHeld_ = nullptr;
    std::optional<bool> heldBefore_;
};

}  // namespace tavlo::platform
