#include "notifications/MokuSoundPolicy.h"

namespace tavlo::notifications {

bool MokuSoundPolicy::shouldPlay(const QList<MokuNotificationRow>& rows, bool enabled, double time) {
    // A badge count without a reaction is a status, not an arrival.
    QList<MokuNotificationRow> kept;
    kept.reserve(rows.size());
    for (const MokuNotificationRow& row : rows)
        if (!(row.isAppBadge() && !row.notice->reaction)) kept.append(row);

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
