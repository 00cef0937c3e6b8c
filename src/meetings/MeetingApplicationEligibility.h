#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace tavlo::meetings {

// Whether one running application may be offered as the source of a meeting
// recording: an ordinary application, not this program, that shows at least
// one normal-sized window on the normal layer.
class MeetingApplicationEligibility {
public:
    MeetingApplicationEligibility() = delete;

    static bool accepts(const QString& name, const QString& bundleIdentifier, qint64 processID,
                        const std::optional<QString>& ownBundleIdentifier, qint64 currentProcessID,
                        const QSet<qint64>& regularProcessIDs, const QSet<qint64>& visibleProcessIDs);
};

}  // namespace tavlo::meetings
