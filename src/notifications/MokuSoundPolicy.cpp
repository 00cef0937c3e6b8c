#include "notifications/MokuSoundPolicy.h"

namespace tavlo::notifications {

bool MokuSoundPolicy::shouldPlay(const QList<MokuNotificationRow>& rows, bool enabled, double time) {
    // A badge count without a reaction is a status, not an arrival.
    const auto isStatus = [](const MokuNotificationRow& row) { return row.isAppBadge() && !row.notice->reaction; };
    QList<MokuNotificationRow> kept = rows;
    kept.removeIf(isStatus);

    const QString signature = changes_.update(kept);
    const bool same = !previousSignature_ || *previousSignature_ == signature;
    const bool before = wasEnabled_;
    if (!startedAt_) startedAt_ = time;
    previousSignature_ = signature;
    wasEnabled_ = enabled;
    if (!enabled || !before || same || time - *startedAt_ < kQuietStartSeconds ||
        time - lastPlayed_ < kMinimumGapSeconds)
        return false;
    lastPlayed_ = time;
    return true;
}

}  // namespace tavlo::notifications
