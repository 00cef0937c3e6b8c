#pragma once

#include <QList>
#include <QWidget>

#include "surfaces/FrameTicker.h"
#include "surfaces/SurfaceEnvironment.h"

namespace tavlo::surfaces {

// Four accent bars that dance while music plays. Their frames come at most
// every 0.05 s and only while shown, playing and with motion; otherwise the
// bars stand still at 5 points. The caller frames it (the pill: 18 × 14).
class Equalizer : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds frameInterval{50};

    // Bar heights at `seconds` since the 2001 reference date: 5 + 9 × (sin(1.7 i
    // + t × (1.3 i + 5.2)) + 1) / 2 while moving, else 5 each.
    static QList<double> barHeights(double seconds, bool moving);

    Equalizer(const SurfaceEnvironment& environment, bool playing, bool reduceMotion, QWidget* parent = nullptr);

    void setPlaying(bool playing);
    void setReduceMotion(bool reduceMotion);
    bool isAnimating() const { return frames_->isRunning(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool moving() const { return playing_ && !reduceMotion_; }

    SurfaceEnvironment environment_;
    bool playing_;
    bool reduceMotion_;
    FrameTicker* frames_;
};

}  // namespace tavlo::surfaces
