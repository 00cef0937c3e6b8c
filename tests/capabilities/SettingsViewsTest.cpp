#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>

#include "capabilities/BatteryCapability.h"
#include "capabilities/CapabilitySettingsViews.h"
#include "capabilities/MorningSummarySettings.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/SystemCapabilityCard.h"
#include "capabilities/WakeCapability.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/NetworkPath.h"
#include "platform/memory/MemoryNetworkPath.h"
#include "platform/memory/MemoryPowerSupply.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "support/ScreenReaderActions.h"
#include "support/Screenshots.h"

using namespace tavlo;
using namespace tavlo::capabilities;

namespace {

class SettingsViewsTest : public ::testing::Test {
protected:
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    platform::MemoryPowerSupply supply;
    platform::MemoryNetworkPath path;
    platform::MemorySleepAndLock sleepAndLock;
    core::FakeClock clock;
    int reads = 0;
    std::optional<BatterySnapshot> reading;
    BatteryCapability battery{*preferences,
                              true,
                              [this] {
                                  ++reads;
                                  return reading;
                              },
                              supply,
                              clock,
                              clock};
    NetworkCapability network{*preferences, true, path, sleepAndLock, clock, clock};
    WakeCapability wake{*preferences, true, sleepAndLock, clock};
};

TEST_F(SettingsViewsTest, BatteryCardShowsItsStatusOnlyWhileOn) {
    ZiboSystemNotificationSettings settings(battery, network, clock);
    settings.resize(420, 320);
    settings.show();
    SystemCapabilityCard* card = settings.batteryCard();
    EXPECT_FALSE(card->isOn());
    EXPECT_TRUE(card->statusLabel()->isHidden());

    QTest::mouseClick(card->toggle(), Qt::LeftButton);
    EXPECT_TRUE(battery.enabled());
    EXPECT_TRUE(card->statusLabel()->isVisible());
    EXPECT_EQ(card->statusLabel()->text(), QStringLiteral("Bu bilgisayarda pil bilgisi bulunamadı."));

    reading = BatterySnapshot{85, false, true};
    settings.hide();
    settings.show();  // each showing reads the battery again
    EXPECT_EQ(card->statusLabel()->text(), QStringLiteral("%85 · Şarj oluyor"));

    reading = BatterySnapshot{85, true, false};
    battery.refresh(clock.now());
    ASSERT_TRUE(battery.event());
    QTest::mouseClick(card->toggle(), Qt::LeftButton);
    QTest::mouseClick(card->toggle(), Qt::LeftButton);
    EXPECT_TRUE(battery.enabled());
    EXPECT_FALSE(battery.event());
    EXPECT_EQ(preferences->boolean("capability.battery.enabled"), true);
}

// A screen reader's Toggle turns the box without a click; each switch stores what the box shows.
TEST_F(SettingsViewsTest, AScreenReadersToggleStoresEachSwitchAndShowsItsStatus) {
    ZiboSystemNotificationSettings settings(battery, network, clock);
    settings.resize(420, 320);
    settings.show();
    for (SystemCapabilityCard* card : {settings.batteryCard(), settings.networkCard()}) {
        ::tavlo::test::toggleAsScreenReader(*card->toggle());
        EXPECT_TRUE(card->isOn());
        EXPECT_TRUE(card->statusLabel()->isVisible());
    }
    EXPECT_TRUE(battery.enabled());
    EXPECT_TRUE(network.enabled());
    EXPECT_EQ(preferences->boolean("capability.battery.enabled"), true);

    ::tavlo::test::toggleAsScreenReader(*settings.batteryCard()->toggle());
    EXPECT_FALSE(battery.enabled());
    EXPECT_TRUE(settings.batteryCard()->statusLabel()->isHidden());
    // A switch changed elsewhere is shown without being taken for a change of the user's.
    network.setEnabled(false);
    EXPECT_FALSE(settings.networkCard()->isOn());
    EXPECT_FALSE(network.enabled());
}

TEST_F(SettingsViewsTest, ShowingRefreshesTheBatteryEvenWhenOff) {
    ZiboSystemNotificationSettings settings(battery, network, clock);
    battery.setEnabled(true);
    const int before = reads;
    settings.show();
    EXPECT_EQ(reads, before + 1);
}

TEST_F(SettingsViewsTest, NetworkCardChecksForThreeSecondsThenShowsThePath) {
    path.setPath({true, platform::NetworkPath::Medium::ethernet, false, false});
    ZiboSystemNotificationSettings settings(battery, network, clock);
    settings.resize(420, 320);
    settings.show();
    QTest::mouseClick(settings.networkCard()->toggle(), Qt::LeftButton);
    EXPECT_EQ(settings.networkCard()->statusLabel()->text(), QStringLiteral("Bağlantı kontrol ediliyor…"));
    clock.advance(std::chrono::seconds(3));
    EXPECT_EQ(settings.networkCard()->statusLabel()->text(), QStringLiteral("Ethernet bağlı"));

    // A switch changed elsewhere shows here too.
    network.setEnabled(false);
    EXPECT_FALSE(settings.networkCard()->isOn());
    EXPECT_TRUE(settings.networkCard()->statusLabel()->isHidden());
}

TEST_F(SettingsViewsTest, CardsAreDrawnOnTintedRoundedBackgrounds) {
    battery.setEnabled(true);
    ZiboSystemNotificationSettings settings(battery, network, clock);
    settings.resize(420, 340);
    settings.show();
    ASSERT_TRUE(tavlo::test::saveScreenshot(settings, QStringLiteral("capabilities-system-settings")));
    const QImage picture = settings.grab().toImage();
    const QRect card = settings.batteryCard()->geometry();
    const QColor inside = picture.pixelColor(card.left() + 6, card.center().y());
    const QColor corner = picture.pixelColor(card.left(), card.top());
    const QColor between = picture.pixelColor(card.center().x(), card.bottom() + 6);
    EXPECT_NE(inside, between);
    EXPECT_EQ(corner, between);  // the rounded corner leaves the window showing
}

TEST_F(SettingsViewsTest, WakeCardGoesThroughTheMonitor) {
    ZiboWakeNotificationSettings settings(wake);
    settings.resize(420, 200);
    settings.show();
    QTest::mouseClick(settings.card()->toggle(), Qt::LeftButton);
    EXPECT_TRUE(wake.enabled());
    EXPECT_EQ(settings.card()->statusLabel()->text(),
              QStringLiteral("Bir sonraki uyanış bekleniyor · Ek izin gerekmez"));
    EXPECT_TRUE(tavlo::test::saveScreenshot(settings, QStringLiteral("capabilities-wake-settings")));
}

TEST_F(SettingsViewsTest, MorningSummarySettingsWriteTheirKeys) {
    MorningSummarySettings settings(*preferences);
    settings.resize(420, 320);
    settings.show();
    EXPECT_TRUE(settings.details()->isHidden());
    EXPECT_TRUE(settings.calendarToggle()->isChecked());
    EXPECT_FALSE(settings.notificationsToggle()->isChecked());
    EXPECT_EQ(settings.timeEdit()->time(), QTime(9, 0));

    settings.enabledToggle()->click();
    EXPECT_EQ(preferences->boolean("morning.enabled"), true);
    EXPECT_TRUE(settings.details()->isVisible());
    settings.timeEdit()->setTime(QTime(7, 45));
    EXPECT_EQ(preferences->integer("morning.minute"), 7 * 60 + 45);
    settings.calendarToggle()->click();
    EXPECT_EQ(preferences->boolean("morning.calendar"), false);
    EXPECT_TRUE(tavlo::test::saveScreenshot(settings, QStringLiteral("capabilities-morning-summary-settings")));
}

}  // namespace
