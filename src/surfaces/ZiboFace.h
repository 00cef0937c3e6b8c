#pragma once

#include <QDateTime>
#include <QWidget>

#include "island/ZiboExpression.h"
#include "surfaces/FrameTicker.h"
#include "surfaces/SurfaceEnvironment.h"
#include "surfaces/ValueAnimation.h"

namespace tavlo::surfaces {

// The assistant's face, `size` points square. Animated, it draws the
// character's motion at the display rate, but only while it is shown and
// motion is on (the desktop's reduce-motion setting off and
// "mokuMotionEnabled" not false); otherwise it shows the cached still image.
// A new expression restarts the one-shot motions (hop, jump) from their
// beginning; a new size springs to its value.
class ZiboFace : public QWidget {
    Q_OBJECT
public:
    ZiboFace(const SurfaceEnvironment& environment, island::ZiboExpression expression, double size, bool animated,
             QWidget* parent = nullptr);

    island::ZiboExpression expression() const { return expression_; }
    void setExpression(island::ZiboExpression expression);
    // The size the face is heading to.
    double faceSize() const { return size_.target(); }
    void setFaceSize(double size);
    bool animated() const { return animated_; }
    // Frames are being drawn.
    bool isAnimating() const { return frames_->isRunning(); }
    // When the current expression began; the one-shot motions count from it.
    const QDateTime& started() const { return started_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsMotion() const;
    void applySize(double size);

    SurfaceEnvironment environment_;
    island::ZiboExpression expression_;
    bool animated_;
    QDateTime started_;
    ValueAnimation size_;
    FrameTicker* frames_;
};

// Seconds since 2001-01-01 00:00 UTC, the time the character's motion runs on.
double referenceSeconds(const QDateTime& date);

}  // namespace tavlo::surfaces
