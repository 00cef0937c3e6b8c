#pragma once

class QWidget;

namespace tavlo::ui::kit {

// Gives a view another subsystem built, and every widget later added to it,
// the kit's look where the desktop style would draw its own: check boxes as
// the kit's accent switches, push buttons on a faint rounded plate with their
// label 12 points in from either side (the default one on the accent's plate),
// ringed in the accent's ink while they have the focus, as is whatever else
// the style marks with a focus frame.
void adoptKitLook(QWidget* widget);

}  // namespace tavlo::ui::kit
