#include "ui/Typography.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace tavlo::ui {
namespace {

QFont sized(QFont font, double points, QFont::Weight weight) {
    // Qt's points are 1/72 inch at the screen's 96 logical dots per inch; the
    // design's points are logical pixels.
    font.setPointSizeF(points * 72.0 / 96.0);
    font.setWeight(weight);
    return font;
}

}  // namespace

QFont font(double points, QFont::Weight weight) {
    return sized(QGuiApplication::font(), points, weight);
}

QFont monospacedSystemFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Without these, a family missing from the machine resolves to the
    // desktop's proportional default.
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont monospacedFont(double points, QFont::Weight weight) {
    return sized(monospacedSystemFont(), points, weight);
}

QFont captionFont(QFont base) {
    base.setPointSizeF(base.pointSizeF() * 0.85);
    return base;
}

}  // namespace tavlo::ui
