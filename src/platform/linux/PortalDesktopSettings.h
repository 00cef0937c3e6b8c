#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

#include "platform/DesktopSettings.h"

namespace tavlo::platform {

// The desktop portal's Settings: "color-scheme" of "org.freedesktop.appearance"
// and "enable-animations" of "org.gnome.desktop.interface", read once without
// blocking and then followed through SettingChanged. Without a portal the
// defaults stay.
class PortalDesktopSettings : public DesktopSettings {
    Q_OBJECT
public:
    explicit PortalDesktopSettings(QDBusConnection bus, QObject* parent = nullptr);
    // The process's one reader, on the session bus.
    static PortalDesktopSettings& shared();

    ColorSchemePreference colorScheme() const override { return scheme_; }
    bool animationsEnabled() const override { return animations_; }

private slots:
    void settingChanged(const QDBusMessage& message);

private:
    void read(const QString& group, const QString& key);
    void take(const QString& group, const QString& key, const QVariant& value);

    QDBusConnection bus_;
    ColorSchemePreference scheme_ = ColorSchemePreference::none;
    bool animations_ = true;
};

}  // namespace tavlo::platform
