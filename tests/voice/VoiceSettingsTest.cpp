#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "support/Screenshots.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoiceSettings.h"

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
    EXPECT_TRUE(settings.voiceToggle()->isChecked());
    EXPECT_TRUE(settings.naturalVoiceToggle()->isChecked());
    EXPECT_TRUE(settings.timerRow()->isHidden());

    settings.naturalVoiceToggle()->click();
    EXPECT_EQ(preferences->boolean(MokuVoiceSettings::kNaturalVoiceKey), false);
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
    EXPECT_FALSE(preferences->contains(MokuTaskTimer::kKey));
    EXPECT_TRUE(settings.timerRow()->isHidden());

    ASSERT_TRUE(timer.start(5, QDateTime::currentDateTimeUtc()));
    EXPECT_TRUE(settings.timerRow()->isVisible());
}

TEST_F(VoiceSettingsTest, SwitchingVoiceOffCancelsOnlyAVoiceRequest) {
    MokuVoiceSettings settings(*preferences, timer, hub());
    settings.voiceToggle()->click();
    EXPECT_EQ(preferences->boolean(MokuVoiceSettings::kEnabledKey), false);
    EXPECT_EQ(cancels, 0);

    settings.voiceToggle()->click();
    voiceRequest = true;
    EXPECT_EQ(cancels, 0);
    settings.voiceToggle()->click();
    EXPECT_EQ(cancels, 1);
    settings.voiceToggle()->click();
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace tavlo::voice
