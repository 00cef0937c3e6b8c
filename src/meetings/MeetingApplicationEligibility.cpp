#include "meetings/MeetingApplicationEligibility.h"

namespace tavlo::meetings {

bool MeetingApplicationEligibility::accepts(const QString& name, const QString& bundleIdentifier, qint64 processID,
                                            const std::optional<QString>& ownBundleIdentifier, qint64 currentProcessID,
                                            const QSet<qint64>& regularProcessIDs,
                                            const QSet<qint64>& visibleProcessIDs) {
    // The identifier is deliberately not trimmed: only a missing one disqualifies.
    if (name.trimmed().isEmpty() || bundleIdentifier.isEmpty()) return false;
    if (ownBundleIdentifier && bundleIdentifier == *ownBundleIdentifier) return false;
    if (processID == currentProcessID) return false;
    return regularProcessIDs.contains(processID) && visibleProcessIDs.contains(processID);
}

}  // namespace tavlo::meetings
