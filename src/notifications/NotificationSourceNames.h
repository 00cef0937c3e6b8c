#pragma once

#include <QMap>
#include <QString>
#include <functional>

namespace tavlo::notifications {

// Source id to display name of every application whose notifications may be
// captured, worked out afresh on each call. Called from any thread.
using NotificationSourceNames = std::function<QMap<QString, QString>()>;

// Stand-in until the source catalogue and the user's chosen applications
// exist: the built-in applications' ids and names only.
NotificationSourceNames builtInSourceNames();

}  // namespace tavlo::notifications
