#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include "capabilities/CapabilityNotice.h"
#include "notifications/LocalNotificationEntry.h"

namespace tavlo::test {

inline notifications::LocalNotificationEntry capturedEntry(const QString& event, const QDateTime& receivedAt,
                                                           const QString& source = QStringLiteral("whatsapp")) {
    return {{source, notifications::kLocalSessionAccount, event},
            QStringLiteral("WhatsApp"),
            std::nullopt,
            QStringLiteral("Bildirim"),
            QStringLiteral("Merhaba"),
            receivedAt,
            false,
            false};
}

// A notice that counts as a notification; an app badge's is Slack's.
inline capabilities::CapabilityNotice countedNotice(capabilities::CapabilityKind kind, QString signature,
                                                    int count = 1) {
    capabilities::CapabilityNotice notice;
    notice.kind = kind;
    notice.title = QStringLiteral("Takvim");
    notice.detail = QStringLiteral("Toplantı 10:00");
    notice.signature = std::move(signature);
    notice.countsAsNotification = true;
    notice.notificationCount = count;
    if (kind == capabilities::CapabilityKind::appNotifications) notice.sourceID = QStringLiteral("slack");
    return notice;
}

// An application's desktop entry in `folder`; returns its path.
inline QString writeDesktopEntry(const QString& folder, const QString& file, const QByteArray& name = "Fixture") {
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + file;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n");
    return path;
}

}  // namespace tavlo::test
