#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include "KitFixture.h"
#include "PartTwoFakes.h"
#include "core/Preferences.h"
#include "settings/NotificationSettingsGroup.h"
#include "settings/ZiboAssistantPreferences.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsToggle.h"

namespace tavlo::settings {
namespace {

// The switches shown, in order, by their names.
QStringList shown(const ZiboAssistantPreferences& block) {
    QStringList names;
    for (ui::kit::SettingsToggle* toggle : {block.voice(), block.screen(), block.computer(), block.autoApprove()})
        if (toggle && toggle->isVisibleTo(&block)) names << toggle->objectName();
    return names;
}

TEST(AssistantPreferencesTest, SwitchesShowByVariantAndComputerUse) {
    const struct {
        bool includesVoice;
        bool computer;
        bool screen;
        QStringList switches;
        bool warning;
    } cases[] = {
        {true, false, true, {"voiceEnabled", "screenEnabled", "computerEnabled"}, false},
        {true, true, true, {"voiceEnabled", "screenEnabled", "computerEnabled", "autoApprove"}, false},
        {false, false, true, {"screenEnabled", "computerEnabled"}, false},
        {false, true, true, {"screenEnabled", "computerEnabled", "autoApprove"}, false},
        {false, true, false, {"screenEnabled", "computerEnabled", "autoApprove"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches.join(u',').toStdString() + (c.warning ? " with the warning" : ""));
        ui::kit::test::KitAppearance look;
        test::FakeAssistantSettings assistant;
        assistant.computer = c.computer;
        assistant.screen = c.screen;
        ZiboAssistantPreferences block(assistant, *look.preferences, c.includesVoice);
        EXPECT_EQ(shown(block), c.switches);
        EXPECT_EQ(block.warning()->isVisibleTo(&block), c.warning);
    }
}

TEST(AssistantPreferencesTest, FirstRunDefaultsAndSwitchesWriteThroughTheirOwners) {
    ui::kit::test::KitAppearance look;
    test::FakeAssistantSettings assistant;
    ZiboAssistantPreferences block(assistant, *look.preferences);
    EXPECT_TRUE(block.voice()->isOn());
    EXPECT_TRUE(block.screen()->isOn());
    EXPECT_FALSE(block.computer()->isOn());

    block.voice()->flip();
    EXPECT_EQ(look.preferences->boolean(QStringLiteral("mokuVoiceEnabled")), false);
    // Computer use on shows "act without asking" where it was; its stored value survives a round trip.
    block.computer()->flip();
    ASSERT_TRUE(block.autoApprove()->isVisibleTo(&block));
    block.autoApprove()->flip();
    EXPECT_TRUE(assistant.approve);
    block.computer()->flip();
    EXPECT_FALSE(block.autoApprove()->isVisibleTo(&block));
    EXPECT_TRUE(assistant.approve);
    block.computer()->flip();
    EXPECT_TRUE(block.autoApprove()->isOn());
    // Screen help off with computer use on warns; a write from elsewhere shows at once.
    block.screen()->flip();
    EXPECT_TRUE(block.warning()->isVisibleTo(&block));
    assistant.setScreenEnabled(true);
    EXPECT_TRUE(block.screen()->isOn());
    EXPECT_FALSE(block.warning()->isVisibleTo(&block));
    look.preferences->set(QStringLiteral("mokuVoiceEnabled"), true);
    EXPECT_TRUE(block.voice()->isOn());
}

TEST(NotificationSettingsGroupTest, ContentIsBuiltOnTheFirstOpeningOnly) {
    ui::kit::test::KitAppearance look;
    int builds = 0;
    NotificationSettingsGroup group(QStringLiteral("Uygulama"), QStringLiteral("app.badge.fill"), QStringLiteral("…"),
                                    [&builds] {
                                        ++builds;
                                        return QList<QWidget*>{new QWidget};
                                    });
    group.show();
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(group.content(), nullptr);
    QAccessibleInterface* header = QAccessible::queryAccessibleInterface(group.header());
    EXPECT_EQ(header->text(QAccessible::Value), QStringLiteral("Kapalı"));
    group.header()->click();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(header->text(QAccessible::Value), QStringLiteral("Açık"));
    group.header()->click();
    group.header()->click();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(group.expanded());
    EXPECT_TRUE(group.content()->isVisible());
}

}  // namespace
}  // namespace tavlo::settings
