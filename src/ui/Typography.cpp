#include "ui/Typography.h"

#include <QGuiApplication>

namespace tavlo::ui {

QFont font(double points, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    // Qt's points are 1/72 inch at the screen's 96 logical dots per inch; the
    // design's points are logical pixels.
    font.setPointSizeF(points * 72.0 / 96.0);
    font.setWeight(weight);
    return font;
}

QFont captionFont(QFont base) {
    base.setPointSizeF(base.pointSizeF() * 0.85);
    return base;
}

}  // namespace tavlo::ui
