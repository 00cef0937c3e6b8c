#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "notifications/LocalNotificationEntry.h"

namespace tavlo::notifications {

// Turns one visible notification, described as "<application>, <text>", into
// an entry of the source whose display name starts the description.
class VisibleNotificationParser {
public:
    static constexpr int kMaxDescription = 8500;
    static constexpr int kMaxBody = 8000;

    // `sources` maps source ids to display names.
    explicit VisibleNotificationParser(QMap<QString, QString> sources) : sources_(std::move(sources)) {}

    const QMap<QString, QString>& sources() const { return sources_; }

    // Nothing when the identifier is not a UUID, the description is too long,
    // no allowed source names it, or its text is empty or too long. Allowed
    // ids are tried in ascending order; the first naming one decides.
    std::optional<LocalNotificationEntry> entry(const QString& identifier, const QString& description,
                                                const QSet<QString>& allowed, const QDateTime& now) const;

private:
    QMap<QString, QString> sources_;
};

}  // namespace tavlo::notifications
