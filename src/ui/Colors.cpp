#include "ui/Colors.h"

namespace tavlo::ui::colors {

QColor accent() {
    return QColor(221, 244, 139);
}

QColor accentInk() {
    return QColor::fromRgbF(0.12f, 0.16f, 0.05f);
}

QColor accentText(bool dark) {
    if (dark) return accent();
    static const QColor shade = QColor::fromHsvF(accent().hsvHueF(), 0.75f, 0.40f);
    return shade;
}

QColor lavender() {
    return QColor::fromRgbF(0.72f, 0.65f, 0.90f);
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
    return ink(dark, kSecondaryStrength);
}

QColor error(bool dark) {
    return dark ? QColor(255, 69, 58) : red();
}

QColor red() {
    return QColor(255, 59, 48);
}

QColor green() {
    return QColor(52, 199, 89);
}

QColor orange() {
    return QColor(255, 149, 0);
}

QColor blue() {
    return QColor(0, 122, 255);
}

QColor gray() {
    return QColor(142, 142, 147);
}

QColor purple() {
    return QColor(175, 82, 222);
}

QColor indigo() {
    return QColor(88, 86, 214);
}

QColor yellow() {
    return QColor(255, 204, 0);
}

QColor darkWindow() {
    return QColor(0x2b, 0x2b, 0x2e);
}

QColor darkBase() {
    return QColor(0x1e, 0x1e, 0x20);
}

QColor darkText() {
    return QColor(0xec, 0xec, 0xee);
}

QColor darkDisabledText() {
    return QColor(0x80, 0x80, 0x86);
}

QColor darkHighlight() {
    return QColor(0x7f, 0x6b, 0xd9);
}

QColor sidebar(bool dark) {
    return dark ? QColor::fromRgbF(0.07f, 0.065f, 0.09f) : QColor::fromRgbF(0.96f, 0.95f, 0.98f);
}

QColor islandBackground(bool dark) {
    return dark ? QColor(30, 30, 30) : QColor(236, 236, 236);
}

QColor neutral(double opacity) {
    return withOpacity(QColor(127, 127, 127), opacity);
}

QColor shadow(double opacity) {
    return ink(false, opacity);
}

QColor spotlightDimming() {
    return QColor::fromRgbF(0.03f, 0.02f, 0.07f, 0.66f);
}

namespace {

QColor glowLavender() {
    return QColor::fromRgbF(0.72f, 0.66f, 0.93f);
}

QColor glowPink() {
    return QColor::fromRgbF(0.96f, 0.62f, 0.86f);
}

QColor glowBlue() {
    return QColor::fromRgbF(0.55f, 0.72f, 1.0f);
}

}  // namespace

QList<QColor> liveRingStops() {
    return {glowLavender(), glowPink(), glowBlue(), glowLavender()};
}

QList<QColor> screenAuraStops() {
    return {glowLavender(), glowPink(), glowBlue(), QColor::fromRgbF(0.58f, 0.47f, 0.95f), glowLavender()};
}

QColor sunshine() {
    return QColor::fromRgbF(1.0, 0.78, 0.18);
}

QColor moonlight() {
    return QColor::fromRgbF(0.98, 0.91, 0.62);
}

QColor rain() {
    return QColor::fromRgbF(0.35, 0.65, 1.0);
}

QColor snow() {
    return QColor::fromRgbF(0.78, 0.9, 1.0);
}

QColor overcast() {
    return QColor::fromRgbF(0.72, 0.75, 0.8);
}

}  // namespace tavlo::ui::colors
