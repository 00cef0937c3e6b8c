#include "ui/ScrollIntoView.h"

#include <QScrollArea>

namespace tavlo::ui {

void scrollIntoView(QScrollArea& frame, const QRect& shown) {
    const QPoint centre = shown.center();
    frame.ensureVisible(centre.x(), centre.y(), shown.width() / 2 + 1, shown.height() / 2 + 1);
}

}  // namespace tavlo::ui
