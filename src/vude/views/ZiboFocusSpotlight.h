#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/Clock.h"

namespace tavlo::platform {
class ActiveWindowWatch;
class ClickThrough;
class DesktopWindows;
class WindowPinning;
}  // namespace tavlo::platform

namespace tavlo::vude::views {

// One screen's dimming: a translucent window over the whole screen that lets
// every click through (`Qt::WindowTransparentForInput`, and `clickThrough`
// again each time it is shown, for the frame the window manager made) and
// leaves a rounded hole clear.
class SpotlightPanel : public QWidget {
    Q_OBJECT
public:
    static const QColor dimming;
    SpotlightPanel(const QRect& screen, platform::ClickThrough& clickThrough);
    // In the panel's own coordinates; none dims everything.
    void setHole(const std::optional<QRect>& hole);
    const std::optional<QRect>& hole() const { return hole_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::ClickThrough& clickThrough_;
    bool exposed_ = false;
    std::optional<QRect> hole_;
};

// The focus session's spotlight: every screen dimmed but for a hole around
// the front window of the application the user works in. It follows that
// window as the window manager announces changes (the active window, the
// stacking list, the active window's moves), never by asking again and
// again. The program's own floating surfaces stay above the dimming. A
// translucent window needs a compositing manager (without one it
// paints black), so without one there is no spotlight. Main thread.
class ZiboFocusSpotlight : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::DesktopWindows& windows;
        platform::ActiveWindowWatch& watch;
        platform::WindowPinning& pinning;
        platform::ClickThrough& clickThrough;
        core::Clock& clock;
        core::Scheduler& scheduler;
        qint64 ownProcess;
        // Keeps the companion above the dimming once it is up.
        std::function<void()> raiseCompanion;
    };

    explicit ZiboFocusSpotlight(Services services, QObject* parent = nullptr);
    ~ZiboFocusSpotlight() override;

    void start();
    void stop();
    bool running() const { return !panels_.isEmpty(); }
    QList<SpotlightPanel*> panels() const;
    // The front window's framed bounds last applied, in global coordinates.
    const std::optional<QRect>& hole() const { return hole_; }

private:
    void update();
    void raiseOwnSurfaces();

    Services services_;
    QList<QPointer<SpotlightPanel>> panels_;
    QList<QMetaObject::Connection> follows_;
    std::optional<QRect> hole_;
};

}  // namespace tavlo::vude::views
