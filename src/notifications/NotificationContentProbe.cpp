#include "notifications/NotificationContentProbe.h"

#include "core/Localization.h"
#include "platform/NotificationCalls.h"

namespace tavlo::notifications {

NotificationContentProbe::ScanResult NotificationContentProbe::scanTestBody(const platform::NotificationCalls& calls,
                                                                            const QString& body) {
    if (body.isEmpty() || !calls.observing()) return {false, core::localized("Bildirim çağrıları izlenmiyor")};
    const QList<platform::NotificationCalls::Call> recent = calls.recentCalls();
    const QString diagnostic = core::localized("Bildirim çağrıları: %1 öğe").arg(recent.size());
    for (const platform::NotificationCalls::Call& call : recent)
        if (call.summary.contains(body) || call.body.contains(body)) return {true, diagnostic};
    return {false, diagnostic};
}

}  // namespace tavlo::notifications
