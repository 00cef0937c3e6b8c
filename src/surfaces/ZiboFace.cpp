#include "surfaces/ZiboFace.h"

#include <QPainter>
#include <QTimeZone>

#include "island/ZiboCharacter.h"
#include "island/ZiboMotion.h"
#include "surfaces/SurfaceAppearance.h"

namespace tavlo::surfaces {

using island::ZiboExpression;

double referenceSeconds(const QDateTime& date) {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return double(reference.msecsTo(date)) / 1000.0;
}

ZiboFace::ZiboFace(const SurfaceEnvironment& environment, ZiboExpression expression, double size, bool animated,
                   QWidget* parent)
    : QWidget(parent),
      environment_(environment),
      expression_(expression),
      animated_(animated),
      started_(environment.clock.now()),
      size_(
          environment.clock, environment.scheduler, this, [this](double value) { applySize(value); }, size),
      frames_(
          new FrameTicker(this, environment.scheduler, displayFrameInterval(this), [this] { return showsMotion(); })) {
    setAttribute(Qt::WA_TranslucentBackground);
    applySize(size);
    connect(&environment_.appearance, &SurfaceAppearance::changed, this, [this] {
        frames_->sync();
        update();
    });
}

void ZiboFace::setExpression(ZiboExpression expression) {
    if (expression == expression_) return;
    expression_ = expression;
    started_ = environment_.clock.now();
    update();
}

void ZiboFace::setFaceSize(double size) {
    if (size == size_.target()) return;
    if (environment_.appearance.reducesMotion()) return size_.jump(size);
    size_.run(size, std::chrono::milliseconds(600), ValueAnimation::Curve::spring);
}

void ZiboFace::applySize(double size) {
    const int side = qMax(1, qCeil(size));
    setFixedSize(side, side);
    update();
}

bool ZiboFace::showsMotion() const {
    return animated_ &&
           island::ZiboCharacter::motionEnabled(environment_.appearance.reducesMotion(), environment_.preferences);
}

void ZiboFace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double side = size_.value();
    const QRectF face(QPointF(width() - side, height() - side) / 2, QSizeF(side, side));
    if (!showsMotion()) {
        island::ZiboCharacter::image(expression_).paint(&painter, face.toAlignedRect());
        return;
    }
    const QDateTime now = environment_.clock.now();
    const double elapsed = double(started_.msecsTo(now)) / 1000.0;
    const auto [drawn, motion] = island::ZiboMotion::frame(expression_, referenceSeconds(now), elapsed);
    // The character's drawing is made for the painter's own downward y, so the
    // face hands it the painter as it is: turning y over first would stand the
    // character on its head.
    island::ZiboCharacter::draw(painter, drawn, face, motion);
}

}  // namespace tavlo::surfaces
