#pragma once

class QWidget;

namespace tavlo::ui {

// Whether `window` is the top-level widget Qt makes to show a status item in an embedding (XEmbed) tray. It lies in
// the tray's panel and shows the item's icon, never one of the program's own surfaces.
bool isStatusItemWindow(const QWidget& window);

}  // namespace tavlo::ui
