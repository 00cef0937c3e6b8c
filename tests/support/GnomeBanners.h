#pragma once

#include <QProcess>
#include <QString>

namespace tavlo::test {

// GNOME's Do Not Disturb (its "show-banners" setting, false while on) read back the way the desktop reads it, through
// the settings backend the environment names.
inline QString bannersSetting() {
    QProcess gsettings;
    gsettings.start(
        QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.notifications"), QStringLiteral("show-banners")});
    gsettings.waitForFinished(10'000);
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

}  // namespace tavlo::test
