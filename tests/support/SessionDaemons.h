#pragma once

#include <QString>

#include "support/DBusMock.h"

namespace tavlo::test {

// logind on the system bus and the screen saver on the session bus, both
// played by python3-dbusmock (run under with-system-bus).
struct SessionDaemons {
    DBusMock logind{DBusMock::Bus::system,
                    {QStringLiteral("-t"), QStringLiteral("logind")},
                    QStringLiteral("org.freedesktop.login1")};
    DBusMock screenSaver{DBusMock::Bus::session,
                         {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                          QStringLiteral("org.freedesktop.ScreenSaver")},
                         QStringLiteral("org.freedesktop.ScreenSaver")};

    bool ok() const { return logind.ok() && screenSaver.ok(); }
    void prepareForSleep(bool sleeping) {
        logind.emitSignal(QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
                          QStringLiteral("PrepareForSleep"), QStringLiteral("b"), {sleeping});
    }
    void setScreenSaverActive(bool active) {
        screenSaver.emitSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                               QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"),
                               QStringLiteral("b"), {active});
    }
};

}  // namespace tavlo::test
