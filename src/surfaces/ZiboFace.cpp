#include "surfaces/ZiboFace.h"

#include <QPainter>
#include <QTimeZone>
#include <QtMath>
#include <cmath>

#include "core/HalfSecondBeat.h"
#include "island/ZiboCharacter.h"
#include "surfaces/RepaintInPlace.h"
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
    bobShown_.reset();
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

std::pair<ZiboExpression, island::MokuMotionFrame> ZiboFace::motionAt(const QDateTime& time) const {
    const double elapsed = double(started_.msecsTo(time)) / 1000.0;
    return island::ZiboMotion::frame(expression_, referenceSeconds(time), elapsed);
}

std::pair<ZiboExpression, island::MokuMotionFrame> ZiboFace::frameAt(const QDateTime& time) const {
    auto frame = motionAt(time);
    if (bobsAtRest(expression_)) frame.second.lift = wholePixelLift(bobShown_.value_or(time));
    return frame;
}

double ZiboFace::wholePixelLift(const QDateTime& time) const {
    // The resting bob moves the face by about a pixel either way over three
    // seconds. Steps of part of a device pixel would only shade its edges
    // anew, many times a second, so the face rests on whole device pixels and
    // its picture changes only when it moves by one.
    const double lift = motionAt(time).second.lift;
    const double pixelsPerLift = island::ZiboCharacter::liftDistance(1, size_.value() * devicePixelRatioF());
    if (pixelsPerLift <= 0) return lift;
    return std::round(lift * pixelsPerLift) / pixelsPerLift;
}

std::optional<QDateTime> ZiboFace::nextBobStep(const QDateTime& from) const {
    const double shown = wholePixelLift(from);
    for (int frame = 1; frame <= kLongestRest; ++frame) {
        const QDateTime at = from.addMSecs(frame * characterFrameInterval.count());
        if (wholePixelLift(at) != shown) return at;
    }
    return std::nullopt;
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
    if (!bobsAtRest(expression_)) {
        bobShown_.reset();
    } else if (!bobShown_ || *bobShown_ > now) {
        // A wall clock set back would hold the next step off until it caught up.
        bobShown_ = now;
    } else if (const auto step = nextBobStep(*bobShown_); step && *step <= now) {
        // Each step is shown at the first wake after it, one at a time and
        // never more than a beat late: a short rise and fall shows for a beat
        // rather than not at all.
        bobShown_ = std::max(*step, now.addMSecs(-core::HalfSecondBeat::interval.count()));
    }
    const VisibleFrame shown = visible(frameAt(now));
    if (shown != drawn_ && !repaintInPlace(*this)) update();
    // Frames that would show the same picture wake the program for nothing:
    // an idle face changes only a few times a second.
    int unchanged = 0;
    while (unchanged < kLongestRest &&
           visible(frameAt(now.addMSecs((unchanged + 1) * characterFrameInterval.count()))) == shown)
        ++unchanged;
    restUntilChange(now, unchanged);
}

// Rests through the `unchanged` frames after `now`, or only until the bob's
// next step when that comes first: the step waits for the beat, the frame
// after the unchanged ones (a blink's start or end) does not.
void ZiboFace::restUntilChange(const QDateTime& now, int unchanged) {
    const std::optional<QDateTime> step = bobShown_ ? nextBobStep(*bobShown_) : std::nullopt;
    const QDateTime change = now.addMSecs((unchanged + 1) * characterFrameInterval.count());
    if (!step || *step > change) return frames_->restFor(unchanged);
    const auto earliest = std::chrono::milliseconds(now.msecsTo(*step));
    const auto latest =
        std::min(earliest + core::HalfSecondBeat::interval, std::chrono::milliseconds(now.msecsTo(change)));
    frames_->restUntil([&](std::function<void()> wake) {
        return core::HalfSecondBeat::of(environment_.clock, environment_.scheduler)
            .once(earliest, latest, frames_, std::move(wake));
    });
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
