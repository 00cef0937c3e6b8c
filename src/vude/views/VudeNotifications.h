#pragma once

#include <QMetaType>
#include <QString>

#include "vude/views/VudeEdge.h"

// The notifications through which every request reaches the vude strip,
// all on the shared notification bus and posted on the main thread.
namespace tavlo::vude::views::vudeNotifications {

// Carries an island tab: the surface to open.
inline const QString select = QStringLiteral("ZiboVudeSelect");
// Opens the widgets popover, or closes it when open. Its object, true when a key press asked, has the popover take
// the keyboard as it opens.
inline const QString toggleDay = QStringLiteral("ZiboVudeToggleDay");
// Has the popover open now take the keyboard, to give it back to no window: it was opened by the program's front
// door, which no other window of the user's asked for.
inline const QString takeKeys = QStringLiteral("ZiboVudeTakeKeys");
// Closes any open popover.
inline const QString dismiss = QStringLiteral("ZiboVudeDismiss");
// Carries the place (a QPoint on the screen) where the strip was asked for its context menu away from its
// applications: the program's status menu opens there, so that its commands (the quit among them) are reached on a
// desktop without a tray too.
inline const QString statusMenu = QStringLiteral("ZiboVudeStatusMenu");
// Carries the `VudeEdge` the vude now attaches its popovers to.
inline const QString position = QStringLiteral("ZiboVudePosition");

}  // namespace tavlo::vude::views::vudeNotifications

Q_DECLARE_METATYPE(tavlo::vude::views::VudeEdge)
