#include "surfaces/ZiboFace.h"

#include <QPainter>
#include <QTimeZone>
#include <QtMath>
#include <cmath>

#include "island/ZiboCharacter.h"
#include "ui/Appearance.h"

namespace tavlo::surfaces {

using island::ZiboExpression;

namespace {

// How many frames ahead a face looks for its next change: five seconds, past
// the resting face's blink, which comes round every 4.2 s.
constexpr int kLongestRest = 150;

// The expressions whose motion is the slow resting bob.
bool bobsAtRest(ZiboExpression expression) {
    return expression == ZiboExpression::neutral || expression == ZiboExpression::blink ||
           expression == ZiboExpression::wink;
}

}  // namespace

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
      frames_(new FrameTicker(
          this, environment.scheduler, characterFrameInterval, [this] { return showsMotion(); },
          [this] { nextFrame(); })) {
    setAttribute(Qt::WA_TranslucentBackground);
    applySize(size);
    connect(&environment_.appearance, &ui::Appearance::reduceMotionChanged, this, [this] {
        frames_->sync();
        update();
        frames_->wake();
    });
}

void ZiboFace::setExpression(ZiboExpression expression) {
    if (expression == expression_) return;
    expression_ = expression;
    started_ = environment_.clock.now();
    update();
    frames_->wake();
}

void ZiboFace::setFaceSize(double size) {
    if (size == size_.target()) return;
    if (environment_.appearance.reduceMotion()) return size_.jump(size);
    size_.run(size, std::chrono::milliseconds(600), ValueAnimation::Curve::spring);
}

void ZiboFace::applySize(double size) {
    const int side = qMax(1, qCeil(size));
    setFixedSize(side, side);
    update();
    frames_->wake();
}

bool ZiboFace::showsMotion() const {
    return animated_ &&
           island::ZiboCharacter::motionEnabled(environment_.appearance.reduceMotion(), environment_.preferences);
}

std::pair<ZiboExpression, island::MokuMotionFrame> ZiboFace::frameAt(const QDateTime& time) const {
    const double elapsed = double(started_.msecsTo(time)) / 1000.0;
    auto frame = island::ZiboMotion::frame(expression_, referenceSeconds(time), elapsed);
    if (!bobsAtRest(expression_)) return frame;
    // The resting bob moves the face by about a pixel either way over three
    // seconds. Steps of part of a device pixel would only shade its edges
    // anew, many times a second, so the face rests on whole device pixels and
    // its picture changes only when it moves by one.
    const double pixelsPerLift = island::ZiboCharacter::liftDistance(1, size_.value() * devicePixelRatioF());
    if (pixelsPerLift <= 0) return frame;
    frame.second.lift = std::round(frame.second.lift * pixelsPerLift) / pixelsPerLift;
    return frame;
}

ZiboFace::VisibleFrame ZiboFace::visible(const std::pair<ZiboExpression, island::MokuMotionFrame>& frame) const {
    // Quarters of a device pixel per model unit of the character's 200-unit square.
    const double quarters = 4 * size_.value() * devicePixelRatioF() / island::ZiboCharacter::canvas;
    const auto& [expression, pose] = frame;
    // Each motion as the distance it moves the body's top (or the mouth's edge) by.
    const double top = 2 * island::ZiboCharacter::radius;
    return {expression,
            qRound(island::ZiboCharacter::liftDistance(pose.lift, island::ZiboCharacter::canvas) * quarters),
            qRound(top * qDegreesToRadians(pose.tilt) * quarters), qRound(top * (pose.stretch - 1) * quarters),
            expression == ZiboExpression::talk ? qRound(12 * pose.mouth * quarters) : 0};
}

void ZiboFace::nextFrame() {
    const QDateTime now = environment_.clock.now();
    const VisibleFrame shown = visible(frameAt(now));
    if (shown != drawn_) update();
    // Frames that would show the same picture wake the program for nothing:
    // an idle face moves by a quarter pixel only a few times a second.
    int unchanged = 0;
    while (unchanged < kLongestRest &&
           visible(frameAt(now.addMSecs((unchanged + 1) * characterFrameInterval.count()))) == shown)
        ++unchanged;
    frames_->restFor(unchanged);
}

void ZiboFace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double side = size_.value();
    const QRectF face(QPointF(width() - side, height() - side) / 2, QSizeF(side, side));
    if (!showsMotion()) {
        drawn_.reset();
        island::ZiboCharacter::image(expression_).paint(&painter, face.toAlignedRect());
        return;
    }
    const auto frame = frameAt(environment_.clock.now());
    drawn_ = visible(frame);
    // The character's drawing is made for the painter's own downward y, so the
    // face hands it the painter as it is: turning y over first would stand the
    // character on its head.
    island::ZiboCharacter::draw(painter, frame.first, face, frame.second);
}

}  // namespace tavlo::surfaces
