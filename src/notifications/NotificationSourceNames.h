#pragma once

#include <QMap>
#include <QString>
#include <functional>

namespace tavlo::notifications {

// Source id to display name of every application whose notifications may be
// captured, worked out afresh on each call. Called from any thread.
using NotificationSourceNames = std::function<QMap<QString, QString>()>;

// The built-in sources' ids and names only.
NotificationSourceNames catalogSourceNames();

}  // namespace tavlo::notifications
