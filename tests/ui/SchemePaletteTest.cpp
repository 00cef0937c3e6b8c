#include <gtest/gtest.h>
#include <QApplication>

#include "ui/SchemePalette.h"

namespace tavlo::ui {
namespace {

TEST(SchemePalette, LightAndDarkAreFusionPalettesAndNoneHandsThePaletteBackToTheDesktop) {
    paintApplication(ColorScheme::dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              fusionPalette(ColorScheme::dark).color(QPalette::Window));
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    paintApplication(ColorScheme::light);
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);

    // No choice: the palette is the desktop theme's again, not a copy the
    // application holds on to.
    paintApplication(std::nullopt);
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_SetPalette));
}

}  // namespace
}  // namespace tavlo::ui
