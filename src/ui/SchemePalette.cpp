#include "ui/SchemePalette.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "ui/Colors.h"

namespace tavlo::ui {

QPalette fusionPalette(ColorScheme scheme) {
    if (scheme == ColorScheme::light) {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        QPalette palette = fusion->standardPalette();
        delete fusion;
        // Fusion's own is the text at half strength, which reads only 4:1 on a field and 3.9:1 on the window.
        palette.setColor(QPalette::PlaceholderText, ui::colors::secondary(false));
        return palette;
    }
    QPalette palette;
    const QColor window = ui::colors::darkWindow();
    const QColor base = ui::colors::darkBase();
    const QColor text = ui::colors::darkText();
    const QColor disabledText = ui::colors::darkDisabledText();
    const QColor placeholder = ui::colors::secondary(true);
    const QColor accent = ui::colors::darkHighlight();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, ui::colors::ink(true));
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, window.lighter(125));
    palette.setColor(QPalette::Mid, window.darker(120));
    palette.setColor(QPalette::Dark, window.darker(150));
    palette.setColor(QPalette::Shadow, ui::colors::ink(false));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, ui::colors::ink(true));
    palette.setColor(QPalette::Link, accent.lighter(130));
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    return palette;
}

void paintApplication(std::optional<ColorScheme> scheme) {
    if (!scheme) {
        // An empty palette resolves to the desktop theme's own colours.
        QApplication::setPalette(QPalette());
        return;
    }
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(QStringLiteral("Fusion"));
    }
    QApplication::setPalette(ui::fusionPalette(*scheme));
}

}  // namespace tavlo::ui
