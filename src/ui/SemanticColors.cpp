#include "ui/SemanticColors.h"

#include <QApplication>
#include <QWidget>
#include <memory>

#include "ui/ColourRoles.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::ui {

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

QColor semanticColor(SemanticColor role, const QPalette& palette) {
    const bool dark = isDark(palette);
    switch (role) {
        case SemanticColor::error:
            return roleColour(ColourRole::error, dark ? ColorScheme::dark : ColorScheme::light);
        case SemanticColor::warning:
            return dark ? QColor(255, 179, 64) : QColor(178, 106, 0);
        case SemanticColor::accent:
            return palette.color(QPalette::Highlight);
        case SemanticColor::secondary:
            // The placeholder colour may itself be the text colour made
            // transparent; it is kept so, or secondary text would read as primary.
            return palette.color(QPalette::PlaceholderText);
    }
    return palette.color(QPalette::WindowText);
}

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

void useSemanticColor(QWidget& widget, SemanticColor role, double opacity) {
    QWidget* target = &widget;
    auto applied = std::make_shared<QColor>();
    const auto apply = [target, role, opacity, applied] {
        // Another colour given since (a state change) stands, and so does it at later scheme changes.
        if (applied->isValid() && target->palette().color(QPalette::WindowText) != *applied) return;
        QColor color = semanticColor(role, surroundingPalette(*target));
        color.setAlphaF(color.alphaF() * float(opacity));
        setTextColour(*target, color);
        *applied = color;
    };
    // A new call is a new colour for the widget, whatever it held.
    followScheme(widget, apply, QStringLiteral("semanticColor"));
}

}  // namespace tavlo::ui
