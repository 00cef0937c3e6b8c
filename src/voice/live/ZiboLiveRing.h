#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>
#include <array>

#include "core/Clock.h"

namespace tavlo::voice::live {

// The slowly turning, multicoloured glowing outline that marks a running
// live conversation: a conical gradient along a shape, turning clockwise,
// faster and brighter while the model speaks, with a blurred glow under the
// line. It repaints at most 30 times a second on the scheduler, and not at
// all while hidden or while motion is reduced (then it stands at angle 0).
// Decoration only: it takes no input and offers no accessible element.
class ZiboLiveRing : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSpeakingSpeed = 150;  // degrees per second
    static constexpr double kIdleSpeed = 70;
    static constexpr std::chrono::milliseconds kFrameInterval{34};  // under 30 frames a second

    // `shape` is the outline in the ring's own coordinates (the host's clip shape when the ring covers the host).
    ZiboLiveRing(QPainterPath shape, const core::Clock& clock, core::Scheduler& scheduler, QWidget* parent = nullptr);

    // The gradient's start, in degrees clockwise, at a time in seconds since
    // 2001-01-01 UTC: a pure function of the clock, so every ring turns alike.
    static double angle(double secondsSince2001, bool speaking, bool reduceMotion);
    static const std::array<QColor, 4>& colors();
    // The room the glow takes around the shape.
    static int margin();

    bool speaking() const { return speaking_; }
    void setSpeaking(bool speaking);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduceMotion);
    // Whether the frame timer runs now.
    bool animating() const { return frames_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followTimer();
    double currentAngle() const;

    QPainterPath shape_;
    const core::Clock& clock_;
    core::Scheduler& scheduler_;
    bool speaking_ = false;
    bool reduceMotion_ = false;
    core::TimerHandle frames_;
};

}  // namespace tavlo::voice::live
