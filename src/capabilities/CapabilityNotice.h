#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "capabilities/CapabilityKind.h"

namespace tavlo::capabilities {

// One status or alert row of a capability. Lists key rows by id() and detect
// changes by `signature`.
struct CapabilityNotice {
    CapabilityKind kind = CapabilityKind::calendar;
    QString title;
    QString detail;
    // Changes whenever the row's content changes in a way that counts as new.
    QString signature;
    // Outranks every other row when rows are ordered.
    bool urgent = false;
    // Listed and counted as a notification, not only shown as a status.
    bool countsAsNotification = false;
    std::optional<CapabilityReaction> reaction;
    // The sub-source inside a capability (the badge capability's application).
    std::optional<QString> sourceID;
    // The application to open for the row.
    std::optional<QUrl> applicationURL;
    int notificationCount = 1;

    // "capability:<kind>", plus ":<sourceID>" when a source is set (even an empty one).
    QString id() const;

    friend bool operator==(const CapabilityNotice&, const CapabilityNotice&) = default;
};

}  // namespace tavlo::capabilities
