#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace tavlo::notifications {

// How the notifications of one source are recognised and named.
struct NotificationSender {
    // The source name its captured entries carry.
    QString displayName;
    // Names the application announces itself by, compared without case.
    QStringList names;
    // Desktop-file ids without ".desktop", compared without case with the
    // announced desktop entry and with the announced name.
    QStringList desktopIds;
    friend bool operator==(const NotificationSender&, const NotificationSender&) = default;
};

// Source id to sender of every application whose notifications may be
// captured, worked out afresh on each call. Called from any thread.
using NotificationSourceNames = std::function<QMap<QString, NotificationSender>()>;

// The built-in sources only.
NotificationSourceNames catalogSourceNames();

}  // namespace tavlo::notifications
