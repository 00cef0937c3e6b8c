#include "onboarding/welcome/CharacterCanvas.h"

#include <QPainter>

#include "island/ZiboCharacter.h"

namespace tavlo::onboarding::welcome {

CharacterCanvas::CharacterCanvas(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

void CharacterCanvas::update(double time, bool still) {
    time_ = time;
    still_ = still;
    QWidget::update();
}

CharacterPose CharacterCanvas::pose() const {
    return kind_ == Kind::welcome ? welcomePose(time_, still_) : preparingPose(time_, still_);
}

void CharacterCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CharacterPose current = pose();
    island::MokuMotionFrame frame;
    frame.lift = current.lift;
    island::ZiboCharacter::draw(
        painter, current.blink ? island::ZiboExpression::blink : island::ZiboExpression::neutral, rect(), frame);
}

}  // namespace tavlo::onboarding::welcome
