#pragma once

#include <QDateTime>
#include <QString>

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

}  // namespace tavlo::test
