#include <gtest/gtest.h>
#include <QApplication>

#include "app/Appearance.h"

namespace tavlo::app {
namespace {

TEST(Appearance, LightAndDarkAreFusionPalettesAndNoneHandsThePaletteBackToTheDesktop) {
    applyApplicationAppearance(Appearance::Dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), fusionPalette(Appearance::Dark).color(QPalette::Window));
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    applyApplicationAppearance(Appearance::Light);
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);

    // No choice: the palette is the desktop theme's again, not a copy the
    // application holds on to.
    applyApplicationAppearance(std::nullopt);
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_SetPalette));
}

}  // namespace
}  // namespace tavlo::app
