#include "ui/RoleText.h"

#include <QApplication>
#include <QWidget>
#include <memory>

#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::ui {

namespace {

// The palette the widget sits in, without what it was given itself: the
// nearest enclosing one given its own, else the application's. A window takes
// a new application palette only after its children have, so it is not asked.
QPalette surroundingPalette(const QWidget& widget) {
    for (const QWidget* around = widget.parentWidget(); around; around = around->parentWidget())
        if (around->testAttribute(Qt::WA_SetPalette)) return around->palette();
    return QApplication::palette(&widget);
}

}  // namespace

void useRoleColour(QWidget& widget, ColourRole role, double opacity) {
    QWidget* target = &widget;
    auto applied = std::make_shared<QColor>();
    const auto apply = [target, role, opacity, applied] {
        // Another colour given since (a state change) stands, and so does it at later scheme changes.
        if (applied->isValid() && target->palette().color(QPalette::WindowText) != *applied) return;
        QColor color = roleColour(role, surroundingPalette(*target));
        color.setAlphaF(color.alphaF() * float(opacity));
        setTextColour(*target, color);
        *applied = color;
    };
    // A new call is a new colour for the widget, whatever it held.
    followScheme(widget, apply, QStringLiteral("roleColour"));
}

}  // namespace tavlo::ui
