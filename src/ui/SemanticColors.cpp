#include "ui/SemanticColors.h"

#include <QWidget>

namespace tavlo::ui {

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

QColor semanticColor(SemanticColor role, const QPalette& palette) {
    const bool dark = isDark(palette);
    switch (role) {
        case SemanticColor::error:
            return dark ? QColor(255, 105, 97) : QColor(200, 30, 30);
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

void useSemanticColor(QWidget& widget, SemanticColor role, double opacity) {
    QPalette palette = widget.palette();
    QColor color = semanticColor(role, palette);
    color.setAlphaF(color.alphaF() * float(opacity));
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

}  // namespace tavlo::ui
