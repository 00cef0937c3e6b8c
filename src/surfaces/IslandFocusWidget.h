#pragma once

#include <QWidget>

#include "surfaces/SurfaceEnvironment.h"

class QAbstractButton;
class QVBoxLayout;

namespace tavlo::vude {
class ZiboFocus;
}

namespace tavlo::surfaces {

class FrameTicker;
class IslandControls;
class ProgressRing;

struct FocusWidgetServices {
    SurfaceEnvironment environment;
    IslandControls& island;
    vude::ZiboFocus& focus;
};

// The island home's small focus card: today's focused minutes with a one-tap
// 25-minute session and the way into the focus card, or, while a session
// runs, a ring of the time left. It redraws each second while shown; a tap
// on a running card opens the focus card.
class IslandFocusWidget : public QWidget {
    Q_OBJECT
public:
    explicit IslandFocusWidget(FocusWidgetServices services, QWidget* parent = nullptr);

    bool running() const { return running_; }
    // The idle face's buttons and the running face's ring, for tests.
    QAbstractButton* quickStart() const { return quickStart_; }
    QAbstractButton* chooseButton() const { return choose_; }
    ProgressRing* ring() const { return ring_; }
    bool ticking() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    QWidget* makeRunning();
    QWidget* makeIdle();
    double ringShare() const;

    FocusWidgetServices services_;
    bool running_ = false;
    QVBoxLayout* faceLayout_ = nullptr;
    QWidget* face_ = nullptr;
    QAbstractButton* quickStart_ = nullptr;
    QAbstractButton* choose_ = nullptr;
    ProgressRing* ring_ = nullptr;
    FrameTicker* ticker_ = nullptr;
};

}  // namespace tavlo::surfaces
