#include "notifications/NotificationSourceNames.h"

namespace tavlo::notifications {

NotificationSourceNames builtInSourceNames() {
    return [] {
        return QMap<QString, QString>{
            {QStringLiteral("mail"), QStringLiteral("Apple Mail")},
            {QStringLiteral("gmail"), QStringLiteral("Gmail")},
            {QStringLiteral("outlook"), QStringLiteral("Outlook")},
            {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
            {QStringLiteral("telegram"), QStringLiteral("Telegram")},
            {QStringLiteral("messages"), QStringLiteral("Mesajlar")},
            {QStringLiteral("slack"), QStringLiteral("Slack")},
            {QStringLiteral("discord"), QStringLiteral("Discord")},
            {QStringLiteral("teams"), QStringLiteral("Microsoft Teams")},
        };
    };
}

}  // namespace tavlo::notifications
