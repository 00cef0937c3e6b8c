#pragma once

#include "island/MokuNotchPanel.h"

namespace tavlo::platform {
class CompositingWatch;
class WindowKeyboard;
}  // namespace tavlo::platform

namespace tavlo::ui::kit {
class WindowOutline;
}

namespace tavlo::vude::views {

// The vude's floating panel: the island's never-focused tool window, rounded.
// Under a compositing manager its translucent corners show the desktop;
// without one a translucent window paints black, so an XShape mask cuts the
// corners instead, and follows the compositing manager as it starts and stops.
class VudePanel : public island::MokuNotchPanel {
    Q_OBJECT
public:
    VudePanel(platform::CompositingWatch& compositing, platform::WindowKeyboard& keyboard, QWidget* parent = nullptr);

    // The rounded body the strip paints: inset `inset` from the edges, corners of `radius`.
    void setBody(double inset, double radius);
    // True while nothing composites and the panel is cut to its body: what it shows must be painted opaque.
    bool opaque() const;
    // Takes the keyboard, which the panel otherwise refuses, until it gives it up: the keyboard's way to the strip.
    void takeKeyboard();
    // How the panel's own windows take the keyboard, as the panel does.
    platform::WindowKeyboard& keyboard() const { return keyboard_; }

protected:
    bool event(QEvent* event) override;

private:
    platform::WindowKeyboard& keyboard_;
    ui::kit::WindowOutline* outline_;
    double inset_ = 3;
    double radius_ = 17;
};

}  // namespace tavlo::vude::views
