#include <gtest/gtest.h>

#include "app/WindowStyle.h"
#include "core/Preferences.h"

namespace tavlo::app {
namespace {

struct OpacityCase {
    double opacity;
    bool reduce;
    double emphasis;
    double surface;
    double glass;
};

TEST(WindowStyle, SurfaceAndGlassOpacityFollowTheSliderWithinTheirBounds) {
    const OpacityCase cases[] = {
        {0.34, false, 1.0, 0.34, 0.6408},   // the default
        {0.24, false, 0.72, 0.18, 0.5788},  // lower bound of the surface; glass at the slider's low end
        {0.68, false, 1.05, 0.714, 0.8516}, {0.95, false, 1.0, 0.88, 0.9},  // upper bounds
        {0.05, false, 1.0, 0.18, 0.56},                                     // lower bounds
        {0.24, true, 0.72, 1.0, 1.0},  // reduce transparency: opaque whatever the slider says
        {0.68, true, 1.0, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << " reduce " << c.reduce << " emphasis "
                                        << c.emphasis);
        EXPECT_NEAR(ZiboWindowStyle::surfaceOpacity(c.opacity, c.reduce, c.emphasis), c.surface, 1e-9);
        EXPECT_NEAR(ZiboWindowStyle::glassOpacity(c.opacity, c.reduce), c.glass, 1e-9);
    }
}

TEST(WindowStyle, EdgeShadowAndLabels) {
    EXPECT_EQ(ZiboWindowStyle::edgeColor(ColorScheme::dark, false), QColor::fromRgbF(1, 1, 1, 0.14f));
    EXPECT_EQ(ZiboWindowStyle::edgeColor(ColorScheme::light, false), QColor::fromRgbF(1, 1, 1, 0.66f));
    EXPECT_EQ(ZiboWindowStyle::edgeColor(ColorScheme::light, true), QColor::fromRgbF(0, 0, 0, 0.08f));
    EXPECT_EQ(ZiboWindowStyle::edgeColor(ColorScheme::dark, true), QColor::fromRgbF(1, 1, 1, 0.08f));
    EXPECT_NEAR(ZiboWindowStyle::floatingShadow(ColorScheme::dark).alphaF(), 0.12, 1e-3);
    EXPECT_NEAR(ZiboWindowStyle::floatingShadow(ColorScheme::light).alphaF(), 0.07, 1e-3);

    const std::pair<double, const char*> labels[] = {{0.24, "Yüksek"},  {0.31, "Yüksek"}, {0.32, "Dengeli"},
                                                     {0.49, "Dengeli"}, {0.5, "Düşük"},   {0.68, "Düşük"}};
    for (const auto& [opacity, label] : labels) EXPECT_EQ(ZiboWindowStyle::label(opacity), QString::fromUtf8(label));
}

TEST(WindowStyle, LivelinessReadsBalancedForAnythingUnknown) {
    auto preferences = core::Preferences::inMemory();
    EXPECT_EQ(liveliness::current(*preferences), MokuLiveliness::Balanced);
    const std::tuple<const char*, MokuLiveliness, double> stored[] = {
        {"calm", MokuLiveliness::Calm, 0.65},    {"balanced", MokuLiveliness::Balanced, 1.0},
        {"lively", MokuLiveliness::Lively, 1.2}, {"Lively", MokuLiveliness::Balanced, 1.0},
        {"wild", MokuLiveliness::Balanced, 1.0},
    };
    for (const auto& [text, level, speed] : stored) {
        preferences->set(liveliness::preference.name, QString::fromUtf8(text));
        EXPECT_EQ(liveliness::current(*preferences), level) << text;
        EXPECT_DOUBLE_EQ(liveliness::idleSpeed(liveliness::current(*preferences)), speed) << text;
    }
    preferences->set(liveliness::preference.name, true);  // another type
    EXPECT_EQ(liveliness::current(*preferences), MokuLiveliness::Balanced);
}

}  // namespace
}  // namespace tavlo::app
