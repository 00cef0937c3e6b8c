#include <gtest/gtest.h>
#include <QLabel>
#include <QPalette>
#include <cmath>

#include "ui/Labels.h"
#include "ui/RoleText.h"
#include "ui/SchemePalette.h"
#include "ui/Typography.h"

namespace tavlo::ui {
namespace {

QPalette schemePalette(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 32) : QColor(246, 246, 246));
    palette.setColor(QPalette::WindowText, dark ? QColor(235, 235, 235) : QColor(20, 20, 20));
    QColor placeholder = palette.color(QPalette::WindowText);
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    return palette;
}

// Contrast of a text colour (with its own opacity) against the window it is drawn on.
double lightnessGap(const QColor& text, const QColor& window) {
    return std::abs(text.lightnessF() - window.lightnessF()) * text.alphaF();
}

TEST(Kit, RoleColoursReadOnBothSchemes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QPalette palette = schemePalette(dark);
        EXPECT_EQ(isDark(palette), dark);
        const QColor window = palette.color(QPalette::Window);
        for (const ColourRole role :
             {ColourRole::error, ColourRole::warning, ColourRole::paletteAccent, ColourRole::paletteSecondaryText}) {
            EXPECT_GT(lightnessGap(roleColour(role, palette), window), 0.2) << int(role);
        }
        const QColor error = roleColour(ColourRole::error, palette);
        EXPECT_GT(error.red(), 2 * error.green()) << "an error stays red";
        const QColor warning = roleColour(ColourRole::warning, palette);
        EXPECT_GT(warning.red(), warning.blue());
        EXPECT_NE(error, warning);
        // A desktop's palette keeps its own accent and placeholder; the table's roles keep the scheme's shades.
        const ColorScheme scheme = dark ? ColorScheme::dark : ColorScheme::light;
        EXPECT_EQ(roleColour(ColourRole::paletteAccent, palette), palette.color(QPalette::Highlight));
        EXPECT_EQ(roleColour(ColourRole::paletteSecondaryText, palette), palette.color(QPalette::PlaceholderText));
        EXPECT_EQ(roleColour(ColourRole::text, palette), roleColour(ColourRole::text, scheme));
        EXPECT_EQ(roleColour(ColourRole::paletteAccent, scheme), fusionPalette(scheme).color(QPalette::Highlight));
    }
    EXPECT_NE(roleColour(ColourRole::error, schemePalette(false)), roleColour(ColourRole::error, schemePalette(true)))
        << "each scheme has its own shade";
}

TEST(Kit, SecondaryTextIsFainterThanPrimaryText) {
    QLabel primary(QStringLiteral("Başlık"));
    QLabel secondary(QStringLiteral("İpucu"));
    useRoleColour(secondary, ColourRole::paletteSecondaryText);
    const QColor text = primary.palette().color(QPalette::WindowText);
    const QColor faint = secondary.palette().color(QPalette::WindowText);
    EXPECT_TRUE(faint.alphaF() < text.alphaF() || faint.lightness() != text.lightness())
        << faint.name(QColor::HexArgb).toStdString();
}

TEST(Kit, CaptionsAreSmallWrappedAndSecondary) {
    QWidget parent;
    QLabel* caption = ui::caption(QStringLiteral("Açıklama"), &parent);
    QLabel* error = errorCaption(QStringLiteral("Olmadı"), &parent);
    QLabel* secondary = secondaryLabel(QStringLiteral("Durum"), &parent);
    for (QLabel* label : {caption, error, secondary}) EXPECT_TRUE(label->wordWrap());
    EXPECT_LT(caption->font().pointSizeF(), parent.font().pointSizeF());
    EXPECT_EQ(error->font(), caption->font());
    EXPECT_EQ(secondary->font().pointSizeF(), parent.font().pointSizeF());
    EXPECT_EQ(caption->palette().color(QPalette::WindowText),
              roleColour(ColourRole::paletteSecondaryText, parent.palette()));
    EXPECT_EQ(error->palette().color(QPalette::WindowText), roleColour(ColourRole::error, parent.palette()));
}

TEST(Kit, AnErrorOnAFieldColouredPanelIsDrawnInTheErrorColour) {
    // A label on a Base-filled panel draws in the Text role, not WindowText.
    QWidget panel;
    panel.setAutoFillBackground(true);
    panel.setBackgroundRole(QPalette::Base);
    QLabel error(QStringLiteral("Olmadı"), &panel);
    useRoleColour(error, ColourRole::error);
    ASSERT_EQ(error.foregroundRole(), QPalette::Text);
    EXPECT_EQ(error.palette().color(error.foregroundRole()), roleColour(ColourRole::error, panel.palette()));
}

TEST(Kit, ATextLabelShowsItsTextAsWrittenAtTheDesignSizeInItsColourInEveryTextRole) {
    QWidget panel;
    const QColor ink(12, 34, 56);
    QLabel* label = textLabel(QStringLiteral("<b>Not</b> & bir"), 13, QFont::DemiBold, ink, &panel);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>Not</b> & bir"));
    EXPECT_EQ(label->font(), font(13, QFont::DemiBold));
    // Whichever role the label or a button draws its text in carries the colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        EXPECT_EQ(label->palette().color(role), ink) << role;
}

}  // namespace
}  // namespace tavlo::ui
