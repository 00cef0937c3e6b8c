#pragma once

#include <QDBusMessage>
#include <QString>

#include "support/DBusMock.h"

namespace tavlo::test {

// A notification server on the session bus (python3-dbusmock's template) that
// names itself as `name` does in GetServerInformation ("gnome-shell",
// "Plasma"...); further methods are added with add().
class NamedNotificationServer {
public:
    explicit NamedNotificationServer(const QString& name)
        : mock(DBusMock::Bus::session, {QStringLiteral("-t"), QStringLiteral("notification_daemon")}, kService) {
        ok = mock.ok() && add(QStringLiteral("GetServerInformation"), QString(), QStringLiteral("ssss"),
                              QStringLiteral("ret = ('%1', 'vendor', '1.0', '1.2')").arg(name));
    }
    // A method `name` taking `in` and giving `out` (D-Bus signatures), run as the Python `code`.
    bool add(const QString& name, const QString& in, const QString& out, const QString& code) {
        return mock.call(kPath, kMockInterface, QStringLiteral("AddMethod"), {kService, name, in, out, code}).type() ==
               QDBusMessage::ReplyMessage;
    }

    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    DBusMock mock;
    bool ok = false;
};

}  // namespace tavlo::test
