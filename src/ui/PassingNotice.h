#pragma once

#include <QString>

class QWidget;

namespace tavlo::ui {

// Tells the user, where they acted, what became of it: the text stands over
// the middle of `widget` as a tooltip does and goes by itself. For an outcome
// the surface has no line of its own for, such as a change that could not be
// saved.
void tellOver(QWidget& widget, const QString& text);

}  // namespace tavlo::ui
