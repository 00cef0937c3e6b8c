#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QColor;
class QWidget;

namespace tavlo::ui {

class Appearance;

// Runs `restyle` now and again after each change of the application's palette
// (the colour scheme switched while the widget is shown); so a colour or a
// tinted symbol a widget holds is never left in the scheme it was built in.
// A widget's own palette may not hold the new colours yet when it runs: read
// them from the appearance or the application's palette, and draw a symbol in
// a widget's own text colour with `ui::textColourIcon`, which asks at each paint. A later call for the same widget
// and `aspect` replaces the earlier restyle rather than adding another. The
// restyle ends with the widget.
void followScheme(QWidget& widget, std::function<void()> restyle, const QString& aspect = {});
// As above, and at once at each change of `appearance`'s scheme too, which may
// come before the application is painted in it (or without, under a test):
// for a widget whose colours the appearance's scheme chooses.
void followScheme(QWidget& widget, const Appearance& appearance, std::function<void()> restyle,
                  const QString& aspect = {});
// The widget's text (and a frame's line) in the colour `colour` gives, asked again after each change of scheme.
void followSchemeText(QWidget& widget, std::function<QColor()> colour);
void followSchemeText(QWidget& widget, const Appearance& appearance, std::function<QColor()> colour);
// How many restyles the application's palette watch holds: one for each followed widget and aspect alive.
qsizetype heldSchemeFollowers();
// For a view that makes its rows anew in the appearance's colours: runs `rebuild` at each change of the
// appearance's scheme, not at the palette change that follows it (which would make the rows twice), and only
// once no mouse button is held, so a row pressed during the switch still gets its click. Ends with the view.
void rebuildOnSchemeChange(QWidget& view, const Appearance& appearance, std::function<void()> rebuild);

}  // namespace tavlo::ui
