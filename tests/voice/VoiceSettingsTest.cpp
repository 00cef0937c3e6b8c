#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>

#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "support/Screenshots.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/SettingsToggle.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoiceSettings.h"
#include "voice/VoicePreferences.h"

namespace tavlo::voice {
namespace {

class VoiceSettingsTest : public ::testing::Test {
protected:
    MokuVoiceSettings::Hub hub() {
        return {[this] { return voiceRequest; }, [this] { ++cancels; }};
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    MokuTaskTimer timer{*preferences};
    bool voiceRequest = false;
    int cancels = 0;
};

TEST_F(VoiceSettingsTest, FreshSystemShowsBothSwitchesOnAndNoTimer) {
    MokuVoiceSettings settings(*preferences, timer, hub());
    settings.resize(480, 360);
    settings.show();
    EXPECT_TRUE(settings.voiceToggle()->isOn());
    EXPECT_TRUE(settings.naturalVoiceToggle()->isOn());
    EXPECT_TRUE(settings.timerRow()->isHidden());

    settings.naturalVoiceToggle()->flip();
    EXPECT_EQ(preferences->boolean(voicePreferences::naturalVoice.name), false);
    EXPECT_TRUE(test::saveScreenshot(settings, QStringLiteral("voice-settings")));
}

TEST_F(VoiceSettingsTest, AFinishedTimerShowsItsEndUntilCancelled) {
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3600);
    ASSERT_TRUE(timer.start(10, start));
    MokuVoiceSettings settings(*preferences, timer, hub());
    settings.resize(480, 420);
    settings.show();
    ASSERT_TRUE(settings.timerRow()->isVisible());
    const QString time =
        core::ZiboLanguage::locale().toString(start.addSecs(600).toLocalTime().time(), QLocale::ShortFormat);
    EXPECT_EQ(settings.timerTitle()->text(), "Süre sonu: " + time);
    // The end time must be readable in full beside the button.
    EXPECT_GE(settings.timerTitle()->width(), settings.timerTitle()->sizeHint().width());
    EXPECT_TRUE(test::saveScreenshot(settings, QStringLiteral("voice-settings-timer")));

    settings.cancelTimerButton()->click();
    EXPECT_FALSE(preferences->contains(MokuTaskTimer::deadlinePreference.name));
    EXPECT_TRUE(settings.timerRow()->isHidden());

    ASSERT_TRUE(timer.start(5, QDateTime::currentDateTimeUtc()));
    EXPECT_TRUE(settings.timerRow()->isVisible());
}

TEST_F(VoiceSettingsTest, IsASectionOfTheKitWithTintedSymbolsSwitchesAfterTheTitlesAndInsetDividers) {
    MokuVoiceSettings settings(*preferences, timer, hub());
    settings.resize(520, 360);
    settings.show();
    // The caption and the footer stand outside the card, as every section's do.
    EXPECT_EQ(settings.titleLabel()->text(), "SES");  // captions are written in capitals
    ASSERT_NE(settings.footerLabel(), nullptr);
    EXPECT_TRUE(settings.footerLabel()->text().startsWith("Ses modu yalnızca sen açtığında dinler."));
    EXPECT_FALSE(settings.card()->isAncestorOf(settings.titleLabel()));
    EXPECT_FALSE(settings.card()->isAncestorOf(settings.footerLabel()));
    const struct {
        ui::kit::SettingsToggle* toggle;
        const char* symbol;
        ui::ColourRole tint;
    } rows[] = {{settings.voiceToggle(), "mic.fill", ui::ColourRole::orange},
                {settings.naturalVoiceToggle(), "waveform.and.mic", ui::ColourRole::purple}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.symbol);
        EXPECT_TRUE(settings.card()->isAncestorOf(row.toggle));
        ui::kit::SettingsIconTile* tile = row.toggle->row()->tile();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->symbol(), QString::fromLatin1(row.symbol));
        EXPECT_EQ(tile->tint(), ui::kit::colour(row.tint));
        // The switch stands after the title, at the row's trailing end.
        const QPoint title = row.toggle->row()->titleLabel()->mapTo(&settings, QPoint());
        const QPoint control = row.toggle->control()->mapTo(&settings, QPoint());
        EXPECT_GT(control.x(), title.x() + row.toggle->row()->titleLabel()->width() / 2);
    }
    const QList<ui::kit::SettingsDivider*> dividers = settings.card()->findChildren<ui::kit::SettingsDivider*>();
    ASSERT_FALSE(dividers.isEmpty());
    for (const ui::kit::SettingsDivider* divider : dividers) EXPECT_EQ(divider->inset(), 47);

    const QImage image = settings.grab().toImage();
    // The microphone's tile shows its symbol: some of the tile is drawn in orange.
    ui::kit::SettingsIconTile* tile = settings.voiceToggle()->row()->tile();
    const QRect tileRect(tile->mapTo(&settings, QPoint()), tile->size());
    int orange = 0;
    for (int y = tileRect.top(); y <= tileRect.bottom(); ++y)
        for (int x = tileRect.left(); x <= tileRect.right(); ++x) {
            const QColor pixel = image.pixelColor(x * image.devicePixelRatio(), y * image.devicePixelRatio());
            const QColor drawn = ui::kit::colour(ui::ColourRole::orange);
            if (std::abs(pixel.red() - drawn.red()) + std::abs(pixel.green() - drawn.green()) +
                    std::abs(pixel.blue() - drawn.blue()) <
                60)
                ++orange;
        }
    EXPECT_GT(orange, 4);
}

TEST_F(VoiceSettingsTest, SwitchingVoiceOffCancelsOnlyAVoiceRequest) {
    MokuVoiceSettings settings(*preferences, timer, hub());
    settings.voiceToggle()->flip();
    EXPECT_EQ(preferences->boolean(voicePreferences::enabled.name), false);
    EXPECT_EQ(cancels, 0);

    settings.voiceToggle()->flip();
    voiceRequest = true;
    EXPECT_EQ(cancels, 0);
    settings.voiceToggle()->flip();
    EXPECT_EQ(cancels, 1);
    settings.voiceToggle()->flip();
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace tavlo::voice
