#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "surfaces/SurfaceEnvironment.h"
#include "vude/views/TimedMotion.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class CompositingWatch;
class WindowPinning;
}  // namespace tavlo::platform

namespace tavlo::vude::views {

class CompanionPanel;

// The companion of a focus session: the character in a 190 × 190 floating
// panel that never takes focus, stays on every desktop and above the
// spotlight, is dragged anywhere (`DragToMove`) and remembers where it was left across sessions. A
// double-click sends it away. At the end of a completed session it hops once
// before it leaves. It draws the character's motion at 30 frames a second,
// only while its window is exposed and motion is on. Without a compositing
// manager it stands on a rounded tile of the window colour, cut to its outline.
// Main thread.
class ZiboFocusCompanion : public QObject {
    Q_OBJECT
public:
    static constexpr double side = 190;

    // The corner radius of the tile it stands on without a compositing manager.
    static constexpr double tileRadius = 28;

    ZiboFocusCompanion(core::Preferences& preferences, platform::WindowPinning& pinning,
                       platform::CompositingWatch& compositing, surfaces::SurfaceEnvironment environment,
                       QObject* parent = nullptr);
    ~ZiboFocusCompanion() override;

    // Nothing while a companion is shown, also while it is being sent away.
    void show();
    void hide(bool celebrating);
    // The companion's panel, from show() until the send-away has ended.
    QWidget* panel() const;
    // Keeps the companion above the spotlight's dimming.
    void raiseAboveDimming();
    // Tells over the companion that the session it keeps company with could
    // not be saved, or over `elsewhere` while no companion is shown.
    void tellSessionNotSaved(QWidget* elsewhere);

private:
    void sendAway(QPointer<CompanionPanel> which);
    void remember();
    QPointF startOrigin() const;

    core::Preferences& preferences_;
    platform::WindowPinning& pinning_;
    platform::CompositingWatch& compositing_;
    surfaces::SurfaceEnvironment environment_;
    QPointer<CompanionPanel> panel_;
    TimedMotion motion_;
};

}  // namespace tavlo::vude::views
