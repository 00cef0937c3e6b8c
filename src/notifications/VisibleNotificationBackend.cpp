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
    VisibleNotificationBatch batch{true, {}, {}};
    for (const auto& call : calls_.takeCalls()) {
        if (auto entry = parser.entry(call, allowed, now)) {
            if (call.replacing) batch.replacements.insert(entry->id);
            batch.entries.append(std::move(*entry));
        }
    }
    return batch;
}

}  // namespace tavlo::notifications
