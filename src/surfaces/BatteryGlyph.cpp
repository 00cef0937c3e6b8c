#include "surfaces/BatteryGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::surfaces {

namespace {
constexpr double terminalWidth = 1.5, terminalHeight = 4, terminalSpacing = 1;
}

BatteryGlyph::BatteryGlyph(ui::Appearance& appearance, int percent, QWidget* parent)
    : QWidget(parent), appearance_(appearance), percent_(std::clamp(percent, 0, 100)) {
    setAttribute(Qt::WA_TranslucentBackground);
    ui::followScheme(*this, appearance_, [this] { update(); });
}

void BatteryGlyph::setPercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == percent_) return;
    percent_ = percent;
    update();
}

QRectF BatteryGlyph::body() const {
    return QRectF(0, 0, width() - terminalSpacing - terminalWidth, height());
}

QRectF BatteryGlyph::chargeFrame() const {
    // The charge never reaches past the outline of a glyph framed narrower than 20 points.
    const double wanted = std::max(percent_ * 20.0 / 100.0, 4.0);
    return QRectF(0, 0, std::min(wanted, body().width()), height());
}

void BatteryGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = ui::colors::ink(appearance_.dark(), 0.5);
    QPainterPath outline;
    outline.addRoundedRect(body().adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.strokePath(outline, QPen(ink, 1));
    QPainterPath charge;
    charge.addRoundedRect(chargeFrame().adjusted(padding, padding, -padding, -padding), 2, 2);
    painter.fillPath(charge, ui::colors::green());
    QPainterPath terminal;
    terminal.addRoundedRect(
        QRectF(width() - terminalWidth, (height() - terminalHeight) / 2, terminalWidth, terminalHeight), 1, 1);
    painter.fillPath(terminal, ink);
}

}  // namespace tavlo::surfaces
