#include "ui/StatusItemWindow.h"

#include <QWidget>

namespace tavlo::ui {

bool isStatusItemWindow(const QWidget& window) {
    // The object name Qt gives that window; its class is not public.
    return window.isWindow() && window.objectName() == QLatin1String("QSystemTrayIconSys");
}

}  // namespace tavlo::ui
