#include "surfaces/SurfaceColors.h"

namespace tavlo::surfaces::colors {

QColor accent() {
    return QColor(221, 244, 139);
}

QColor accentInk() {
    return QColor::fromRgbF(0.12f, 0.16f, 0.05f);
}

QColor accentText(bool dark) {
    return dark ? accent() : QColor::fromRgbF(0.25f, 0.34f, 0.08f);
}

QColor ink(bool dark, double opacity) {
    return withOpacity(dark ? Qt::white : Qt::black, opacity);
}

QColor withOpacity(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

QColor primary(bool dark) {
    return ink(dark);
}

QColor secondary(bool dark) {
    return ink(dark, 0.55);
}

QColor green() {
    return QColor(52, 199, 89);
}

QColor orange() {
    return QColor(255, 149, 0);
}

QColor red() {
    return QColor(255, 59, 48);
}

}  // namespace tavlo::surfaces::colors
