#pragma once

#include <QList>
#include <QString>
#include <limits>
#include <optional>

#include "notifications/MokuNotificationRow.h"

namespace tavlo::notifications {

// When the notification sound may play: only for something that arrived after
// the first decision, not in the first 5 s, not on the first decision after
// the sound was switched on, and at most once every 3 s.
class MokuSoundPolicy {
public:
    static constexpr double kQuietStartSeconds = 5;
    static constexpr double kMinimumGapSeconds = 3;

    // `time` is monotonic seconds. Every call is one decision.
    bool shouldPlay(const QList<MokuNotificationRow>& rows, bool enabled, double time);

private:
    MokuSummaryChanges changes_;
    std::optional<QString> previousSignature_;
    std::optional<double> startedAt_;
    bool wasEnabled_ = false;
    double lastPlayed_ = -std::numeric_limits<double>::infinity();
};

}  // namespace tavlo::notifications
