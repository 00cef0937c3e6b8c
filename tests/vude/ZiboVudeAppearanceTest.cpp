#include <gtest/gtest.h>
#include <QSignalSpy>

#include "core/Preferences.h"
#include "platform/memory/MemoryDesktopSettings.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::vude {
namespace {

using platform::ColorSchemePreference;

struct AppearanceFixture : ::testing::Test {
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    platform::MemoryDesktopSettings desktop;
    QList<std::optional<ColorScheme>> painted;
    ZiboVudeAppearance appearance{*preferences, desktop,
                                  [this](std::optional<ColorScheme> scheme) { painted.append(scheme); }};

    void choose(const QString& choice) { preferences->set(ZiboVudeAppearance::key.name, choice); }
};

TEST_F(AppearanceFixture, TheChoiceIsExactlyLightOrDarkAndEverythingElseLeavesItToTheDesktop) {
    const struct {
        std::optional<QString> stored;
        std::optional<ColorScheme> appearance;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("system"), std::nullopt},
        {QStringLiteral("light"), ColorScheme::light},
        {QStringLiteral("dark"), ColorScheme::dark},
        {QStringLiteral("Dark"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.stored)
            choose(*c.stored);
        else
            preferences->remove(ZiboVudeAppearance::key.name);
        EXPECT_EQ(appearance.appearance(), c.appearance)
            << c.stored.value_or(QStringLiteral("<missing>")).toStdString();
    }
}

TEST_F(AppearanceFixture, SchemeFollowsTheDesktopUnderSystemAndTheAccentTextFollowsTheScheme) {
    EXPECT_EQ(appearance.scheme(), ColorScheme::light);  // the desktop states nothing

    desktop.setColorScheme(ColorSchemePreference::dark);
    choose(QStringLiteral("system"));
    EXPECT_EQ(appearance.scheme(), ColorScheme::dark);
    EXPECT_EQ(appearance.accentText(), ZiboVudeAppearance::accent());
    EXPECT_EQ(ZiboVudeAppearance::accent(), QColor::fromRgbF(221 / 255.0f, 244 / 255.0f, 139 / 255.0f));

    choose(QStringLiteral("light"));
    EXPECT_EQ(appearance.scheme(), ColorScheme::light);
    // On light, a darker shade of the accent's own hue.
    EXPECT_EQ(appearance.accentText(), ZiboVudeAppearance::accentText(ColorScheme::light));
    EXPECT_NEAR(appearance.accentText().hsvHueF(), ZiboVudeAppearance::accent().hsvHueF(), 0.005);
    EXPECT_LT(appearance.accentText().valueF(), 0.5);

    choose(QStringLiteral("Dark"));  // not a choice: the desktop's dark holds
    EXPECT_EQ(appearance.scheme(), ColorScheme::dark);
}

TEST_F(AppearanceFixture, ApplyRepaintsOnlyWhenTheChoiceOrTheDesktopSchemeChanged) {
    appearance.apply();
    appearance.apply();
    EXPECT_EQ(painted, (QList<std::optional<ColorScheme>>{std::nullopt}));

    choose(QStringLiteral("dark"));
    EXPECT_EQ(painted.size(), 1);  // a stored choice waits for apply()
    appearance.apply();
    appearance.apply();
    EXPECT_EQ(painted.size(), 2);
    EXPECT_EQ(painted.last(), ColorScheme::dark);

    // A forced choice ignores the desktop.
    desktop.setColorScheme(ColorSchemePreference::light);
    EXPECT_EQ(painted.size(), 2);

    // Under "system" the desktop's scheme is painted as soon as it changes.
    choose(QStringLiteral("system"));
    appearance.apply();
    EXPECT_EQ(painted.last(), ColorScheme::light);
    desktop.setColorScheme(ColorSchemePreference::dark);
    EXPECT_EQ(painted.size(), 4);
    EXPECT_EQ(painted.last(), ColorScheme::dark);
    desktop.setColorScheme(ColorSchemePreference::none);
    EXPECT_EQ(painted.last(), std::nullopt);
}

TEST_F(AppearanceFixture, SchemeAndReduceMotionAnnounceRealChangesOnly) {
    QSignalSpy schemes(&appearance, &ZiboVudeAppearance::schemeChanged);
    QSignalSpy motion(&appearance, &ZiboVudeAppearance::reduceMotionChanged);

    choose(QStringLiteral("light"));  // light already: no change
    EXPECT_EQ(schemes.count(), 0);
    choose(QStringLiteral("dark"));
    EXPECT_EQ(schemes.count(), 1);
    desktop.setColorScheme(ColorSchemePreference::light);  // the choice still rules
    EXPECT_EQ(schemes.count(), 1);
    preferences->remove(ZiboVudeAppearance::key.name);
    EXPECT_EQ(schemes.count(), 2);

    EXPECT_FALSE(appearance.reduceMotion());
    desktop.setAnimationsEnabled(false);
    EXPECT_TRUE(appearance.reduceMotion());
    EXPECT_EQ(motion.count(), 1);
}

}  // namespace
}  // namespace tavlo::vude
