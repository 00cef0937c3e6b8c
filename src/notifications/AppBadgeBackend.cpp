#include "notifications/AppBadgeBackend.h"

#include <QFileInfo>

#include "notifications/AppNoticeSource.h"
#include "platform/LauncherBadges.h"

namespace tavlo::notifications {

bool VudeBadgeBackend::trusted() const {
    return badges_.listening();
}

QMap<QString, VudeBadge> VudeBadgeBackend::read(const QMap<QString, QUrl>& urls) const {
    QMap<QString, VudeBadge> readings;
    for (auto it = urls.cbegin(); it != urls.cend(); ++it) readings.insert(it.key(), VudeBadge::unavailable());
    if (urls.isEmpty() || !trusted()) return readings;
    for (auto it = urls.cbegin(); it != urls.cend(); ++it) {
        // A link names the application it leads to.
        const QString desktopId = QFileInfo(comparisonPath(it.value())).fileName();
        const std::optional<platform::LauncherBadges::Badge> badge = badges_.badge(desktopId);
        if (!badge || !badge->countVisible) {
            readings.insert(it.key(), VudeBadge::absent());
            continue;
        }
        readings.insert(it.key(), VudeBadge::fromText(QString::number(badge->count)));
    }
    return readings;
}

}  // namespace tavlo::notifications
