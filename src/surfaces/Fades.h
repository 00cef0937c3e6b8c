#pragma once

class QWidget;

namespace tavlo::surfaces {

// Draws `widget` and its children at `opacity`. At full opacity the widget
// carries no effect, so it paints (and renders into pictures) as it stands.
void setFade(QWidget* widget, double opacity);

// Applies the island's reveal at `progress` to `widget`; none at 1.
void setReveal(QWidget* widget, double progress);

}  // namespace tavlo::surfaces
