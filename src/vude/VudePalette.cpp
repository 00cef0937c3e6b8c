#include "vude/VudePalette.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace tavlo::vude {

QPalette fusionPalette(ColorScheme scheme) {
    if (scheme == ColorScheme::light) {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        QPalette palette = fusion->standardPalette();
        delete fusion;
        return palette;
    }
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2e);
    const QColor base(0x1e, 0x1e, 0x20);
    const QColor text(0xec, 0xec, 0xee);
    const QColor disabledText(0x80, 0x80, 0x86);
    // Lighter than disabled text: a hint must still read 3:1 on the faint
    // plates of fields that lie on cards.
    const QColor placeholder(0x8e, 0x8e, 0x94);
    const QColor accent(0x7f, 0x6b, 0xd9);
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
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, window.lighter(125));
    palette.setColor(QPalette::Mid, window.darker(120));
    palette.setColor(QPalette::Dark, window.darker(150));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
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
    QApplication::setPalette(fusionPalette(*scheme));
}

}  // namespace tavlo::vude
