#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace tavlo::pocket::views {

class Plate;

// How a library view sizes its search plate.
struct SearchPlateLook {
    // The plate's fill: the text colour at this opacity.
    double fillOpacity;
    // The plate's corner radius; negative for a capsule.
    double radius;
    int padding;
    double symbolSide;
    int fontPoints;
    std::function<QColor()> symbolColour;
};

// A search field on a faint plate with a magnifying glass before it; `row`
// takes what a view adds after the field.
struct SearchPlate {
    Plate* plate;
    QHBoxLayout* row;
    QLineEdit* field;
};

// The field's own base is clear, so the plate shows through it in whichever
// scheme is shown; `owner` lends the text colour the fill is made from.
SearchPlate searchPlate(const QWidget& owner, const SearchPlateLook& look, const QString& placeholder,
                        const QString& accessibleName);

}  // namespace tavlo::pocket::views
