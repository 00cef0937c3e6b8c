#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

#include "notifications/VudeBadge.h"

namespace tavlo::platform {
class LauncherBadges;
}

namespace tavlo::notifications {

// What the badge capability reads badges through.
class AppBadgeBackend {
public:
    virtual ~AppBadgeBackend() = default;
    // Whether badges can be read at all. Any thread.
    virtual bool trusted() const = 0;
    // Source id to application (its desktop entry) in; a reading for every id out.
    // Blocking; called off the main thread.
    virtual QMap<QString, VudeBadge> read(const QMap<QString, QUrl>& urls) const = 0;
};

// Reads the counts applications publish for the launcher. An application is
// named by its desktop entry's file name (a link by its target's); one that
// never published a count shows no badge.
class VudeBadgeBackend : public AppBadgeBackend {
public:
    explicit VudeBadgeBackend(const platform::LauncherBadges& badges) : badges_(badges) {}

    bool trusted() const override;
    QMap<QString, VudeBadge> read(const QMap<QString, QUrl>& urls) const override;

private:
    const platform::LauncherBadges& badges_;
};

}  // namespace tavlo::notifications
