#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

// Pieces of the drawer library views whose colours follow a change of scheme
// while they are shown: each colour is a function, asked again after the change.
namespace tavlo::pocket::views {

using SchemeColour = std::function<QColor()>;

// The widget's text (and a frame's line) in `colour`.
void useSchemeTextColour(QWidget& widget, SchemeColour colour);
// A symbol as a picture `side` pixels square, in `colour`.
QLabel* schemeSymbolLabel(const QString& symbol, double side, SchemeColour colour);
// The button's symbol in `colour`.
void setSchemeSymbol(QAbstractButton& button, const QString& symbol, SchemeColour colour);

}  // namespace tavlo::pocket::views
