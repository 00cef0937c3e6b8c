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
    // How much of a body's markup is read: room for any styling of a body within the limit, while a body of
    // megabytes from any program on the bus costs the capture no more than this.
    static constexpr int kMaxMarkup = 8 * kMaxBody;

    explicit VisibleNotificationParser(QMap<QString, NotificationSender> sources) : sources_(std::move(sources)) {}

    const QMap<QString, NotificationSender>& sources() const { return sources_; }

    // The allowed source whose application sent the call: its announced
    // desktop entry, or the name it gave, is one of the source's desktop ids
    // or names, compared without case. Allowed ids are tried in ascending
    // order; the first that matches decides.
    std::optional<QString> sourceOf(const platform::NotificationCalls::Call& call, const QSet<QString>& allowed) const;

    // Nothing when the identifier is not a UUID, no allowed source sent it, or
    // its text is empty or too long. The body is the summary and the plain
    // text of the body's first kMaxMarkup characters, so markup never reaches the screen.
    std::optional<LocalNotificationEntry> entry(const platform::NotificationCalls::Call& call,
                                                const QSet<QString>& allowed, const QDateTime& now) const;

private:
    QMap<QString, NotificationSender> sources_;
};

}  // namespace tavlo::notifications
