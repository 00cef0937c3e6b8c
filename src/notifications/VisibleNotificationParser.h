#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "notifications/LocalNotificationEntry.h"
#include "notifications/NotificationSourceNames.h"
#include "platform/NotificationCalls.h"

namespace tavlo::notifications {

// Turns one notification another application handed to the desktop into an
// entry of the source that sent it.
class VisibleNotificationParser {
public:
    static constexpr int kMaxBody = 8000;

    explicit VisibleNotificationParser(QMap<QString, NotificationSender> sources) : sources_(std::move(sources)) {}

    const QMap<QString, NotificationSender>& sources() const { return sources_; }

    // The allowed source whose application sent the call: its announced
    // desktop entry, or the name it gave, is one of the source's desktop ids
    // or names, compared without case. Allowed ids are tried in ascending
    // order; the first that matches decides.
    std::optional<QString> sourceOf(const platform::NotificationCalls::Call& call, const QSet<QString>& allowed) const;

    // Nothing when the identifier is not a UUID, no allowed source sent it, or
    // its text is empty or too long. The body is the summary and the body's
    // plain text, so markup never reaches the screen.
    std::optional<LocalNotificationEntry> entry(const platform::NotificationCalls::Call& call,
                                                const QSet<QString>& allowed, const QDateTime& now) const;

private:
    QMap<QString, NotificationSender> sources_;
};

}  // namespace tavlo::notifications
