#include "drawer/DrawerGlass.h"

#include <QPainter>

#include "core/Preferences.h"
#include "drawer/ZiboWindowStyle.h"

namespace tavlo::drawer {

DrawerGlass::DrawerGlass(core::Preferences& preferences, QWidget* parent) : QWidget(parent), preferences_(preferences) {
    // The window beneath shows through where the fill is thin.
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& key) {
        if (key == ZiboWindowStyle::opacity.name) update();
    });
}

double DrawerGlass::windowOpacity() const {
    return ZiboWindowStyle::opacity.read(preferences_);
}

double DrawerGlass::glassAlpha() const {
    return ZiboWindowStyle::glassOpacity(windowOpacity(), reduceTransparency_);
}

void DrawerGlass::setReduceTransparency(bool reduce) {
    if (reduceTransparency_ == reduce) return;
    reduceTransparency_ = reduce;
    update();
}

void DrawerGlass::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(float(glassAlpha()));
    painter.fillRect(rect(), fill);
}

}  // namespace tavlo::drawer
