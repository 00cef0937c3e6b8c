#pragma once

#include <QString>

namespace tavlo::notifications {

// The plain text of a notification body written in the desktop's body markup
// (b, i, u, a, img; XML entities): tags are dropped, a line break tag becomes
// a line break and entities are decoded. A "<" or "&" that starts no tag or
// entity stays as written, as senders that write no markup mean it.
QString plainTextOfNotificationMarkup(const QString& body);

}  // namespace tavlo::notifications
