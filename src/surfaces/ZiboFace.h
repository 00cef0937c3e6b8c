#pragma once

#include <QDateTime>
#include <QWidget>
#include <chrono>
#include <optional>
#include <utility>

#include "island/ZiboExpression.h"
#include "island/ZiboMotion.h"
#include "surfaces/FrameTicker.h"
#include "surfaces/SurfaceEnvironment.h"
#include "surfaces/ValueAnimation.h"

namespace tavlo::surfaces {

// The time between two frames of the character's motion: 30 a second.
inline constexpr std::chrono::milliseconds characterFrameInterval{1000 / 30};

// The assistant's face, `size` points square. Animated, it follows the
// character's motion 30 times a second, but only while it is shown and
// motion is on (the desktop's reduce-motion setting off and
// the motion switch not false), and it draws a frame only when the picture
// moves by a quarter of a device pixel or more, waking only for those frames;
// otherwise it shows the cached still image. At rest it bobs by whole device
// pixels, each step shown at the program's half-second beat that follows it
// (so the face wakes the program together with the island's update), and
// blinks on time. Its frames go straight into its window's picture
// (`repaintInPlace`), sparing the window a repaint each.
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
    // What of the character's frame shows at the face's size: the expression,
    // and each motion in quarters of a device pixel.
    struct VisibleFrame {
        island::ZiboExpression expression;
        int lift = 0, tilt = 0, stretch = 0, mouth = 0;
        bool operator==(const VisibleFrame&) const = default;
    };

    bool showsMotion() const;
    void applySize(double size);
    std::pair<island::ZiboExpression, island::MokuMotionFrame> motionAt(const QDateTime& time) const;
    std::pair<island::ZiboExpression, island::MokuMotionFrame> frameAt(const QDateTime& time) const;
    double wholePixelLift(const QDateTime& time) const;
    std::optional<QDateTime> nextBobStep(const QDateTime& from) const;
    void restUntilChange(const QDateTime& now, int unchanged);
    VisibleFrame visible(const std::pair<island::ZiboExpression, island::MokuMotionFrame>& frame) const;
    void nextFrame();

    SurfaceEnvironment environment_;
    island::ZiboExpression expression_;
    bool animated_;
    QDateTime started_;
    ValueAnimation size_;
    FrameTicker* frames_;
    std::optional<VisibleFrame> drawn_;
    // The time whose bob the resting face shows, which holds it from one
    // whole-pixel step to the next.
    std::optional<QDateTime> bobShown_;
};

// Seconds since 2001-01-01 00:00 UTC, the time the character's motion runs on.
double referenceSeconds(const QDateTime& date);

}  // namespace tavlo::surfaces
