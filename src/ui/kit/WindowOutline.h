#pragma once

#include <QObject>
#include <QPainterPath>
#include <functional>

class QWidget;

namespace tavlo::platform {
class CompositingWatch;
}

namespace tavlo::ui::kit {

// A translucent window with a rounded outline. Under a compositing manager
// what lies outside the outline shows the desktop; without one a translucent
// window shows black there, so the window is cut to its outline by an XShape
// mask (`QWidget::setMask`) and paints an opaque background (`opaque()`). It
// follows the compositing manager as it starts and stops, and the window's size.
class WindowOutline : public QObject {
public:
    // `outline` gives the outline in the window's own coordinates.
    WindowOutline(QWidget* window, platform::CompositingWatch& compositing, std::function<QPainterPath()> outline);

    // True while nothing composites: the window paints an opaque background.
    bool opaque() const;
    // Cuts the window again: its outline changed.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    platform::CompositingWatch& compositing_;
    std::function<QPainterPath()> outline_;
};

// The compositing watch the kit's own windows (the select popup) follow; with none installed they take the desktop
// as composited. The shell installs the process's before any view.
void useCompositingWatch(platform::CompositingWatch* watch);
platform::CompositingWatch* installedCompositingWatch();

}  // namespace tavlo::ui::kit
