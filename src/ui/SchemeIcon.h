#pragma once

#include <QColor>
#include <QIcon>
#include <functional>

class QLabel;
class QWidget;

namespace tavlo::ui {

// The symbol as an icon for the buttons, menus and fields the style draws:
// painted in the colour `colour` gives at each paint (at 35 % of it while
// disabled), so it follows a change of scheme as the texts beside it do.
QIcon schemeIcon(const QString& symbol, std::function<QColor()> colour);
// The symbol in the text colour `widget` has at each paint, as its label is drawn.
QIcon textColourIcon(const QString& symbol, const QWidget& widget);
// A label showing the symbol `side` pixels square in the colour `colour`
// gives, drawn again after each change of scheme.
QLabel* schemeSymbolLabel(const QString& symbol, double side, std::function<QColor()> colour);

}  // namespace tavlo::ui
