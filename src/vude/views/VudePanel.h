#pragma once

#include <functional>

#include "island/MokuNotchPanel.h"

namespace tavlo::vude::views {

// The vude's floating panel: the island's never-focused tool window, rounded.
// Under a compositing manager its translucent corners show the desktop;
// without one a translucent window paints black, so an XShape mask cuts the
// corners instead.
class VudePanel : public island::MokuNotchPanel {
    Q_OBJECT
public:
    // `composited` is asked whenever the shape may change.
    explicit VudePanel(std::function<bool()> composited, QWidget* parent = nullptr);

    // The rounded body the strip paints: inset `inset` from the edges, corners of `radius`.
    void setBody(double inset, double radius);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateShape();

    std::function<bool()> composited_;
    double inset_ = 3;
    double radius_ = 17;
};

}  // namespace tavlo::vude::views
