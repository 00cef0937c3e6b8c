#include "notifications/VisibleNotificationBackend.h"

#include "notifications/VisibleNotificationParser.h"
#include "platform/NotificationCalls.h"

namespace tavlo::notifications {

bool DesktopNotificationBackend::trusted() const {
    return calls_.observing();
}

VisibleNotificationBatch DesktopNotificationBackend::read(const QSet<QString>& allowed) const {
    if (allowed.isEmpty() || !trusted()) return {};
    const VisibleNotificationParser parser(sources_());
    const QDateTime now = clock_.now();
    // The observer itself is the surface: while it watches, there is one to read.
    VisibleNotificationBatch batch{true, {}};
    for (const auto& call : calls_.recentCalls()) {
        if (auto entry = parser.entry(call.identifier, call.description, allowed, now)) {
            batch.entries.append(std::move(*entry));
            if (batch.entries.size() == kMaxEntries) break;
        }
    }
    return batch;
}

}  // namespace tavlo::notifications
