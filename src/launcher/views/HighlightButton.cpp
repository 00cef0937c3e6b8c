#include "launcher/views/HighlightButton.h"

#include <QPainter>

#include "launcher/views/Look.h"

namespace tavlo::launcher::views {

HighlightButton::HighlightButton(bool highlighted, double cornerRadius, QWidget* parent)
    : QAbstractButton(parent), highlighted_(highlighted), cornerRadius_(cornerRadius) {
    setFocusPolicy(Qt::NoFocus);
}

void HighlightButton::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    update();
}

void HighlightButton::paintBackground(QPainter& painter) {
    if (!hovering_ && !highlighted_) return;
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlphaF(0.18f);
    fillRounded(painter, QRectF(rect()), cornerRadius_, fill);
}

void HighlightButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HighlightButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace tavlo::launcher::views
