#pragma once

#include <QWidget>

#include "island/MokuNowPlaying.h"
#include "surfaces/FrameTicker.h"
#include "surfaces/SurfaceEnvironment.h"

namespace tavlo::surfaces {

// The playing track's bar and its two times (position, and what is left with
// a minus). It redraws once a second while shown; the values come from the
// track alone, which the now-playing source polls.
class TrackProgress : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds tick{1000};

    TrackProgress(const SurfaceEnvironment& environment, const island::MokuTrack& track, QWidget* parent = nullptr);

    void setTrack(const island::MokuTrack& track);
    bool isTicking() const { return ticks_->isRunning(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceEnvironment environment_;
    island::MokuTrack track_;
    FrameTicker* ticks_;
};

}  // namespace tavlo::surfaces
