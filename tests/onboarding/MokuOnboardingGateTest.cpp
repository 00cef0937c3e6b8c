#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"

namespace tavlo::onboarding {
namespace {

class OnboardingGateTest : public ::testing::Test {
protected:
    OnboardingGateTest() {
        bus.observe(MokuOnboardingGate::stateDidChange, &bus, [this](const core::Notification& notification) {
            ++posted;
            EXPECT_FALSE(notification.object.isValid());
            EXPECT_TRUE(notification.userInfo.isEmpty());
        });
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::NotificationBus bus;
    MokuOnboardingGate gate{*preferences, bus};
    int posted = 0;
};

TEST_F(OnboardingGateTest, FreshInstallationIsIncompleteAndResetAnnouncesNothing) {
    EXPECT_FALSE(gate.isComplete());
    gate.reset();
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(preferences->contains(MokuOnboardingGate::completed.name));
}

TEST_F(OnboardingGateTest, AnnouncesOnlyRealChangesAndResetRemovesTheKey) {
    gate.complete();
    gate.complete();
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(gate.isComplete());
    EXPECT_EQ(preferences->boolean(MokuOnboardingGate::completed.name), true);

    gate.reset();
    EXPECT_EQ(posted, 2);
    EXPECT_FALSE(gate.isComplete());
    EXPECT_FALSE(preferences->contains(MokuOnboardingGate::completed.name));
}

TEST_F(OnboardingGateTest, StoredFalseReadsAsIncompleteAndCompleteThenAnnounces) {
    preferences->set(MokuOnboardingGate::completed.name, false);
    EXPECT_FALSE(gate.isComplete());
    gate.reset();
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(preferences->contains(MokuOnboardingGate::completed.name));

    preferences->set(MokuOnboardingGate::completed.name, false);
    gate.complete();
    EXPECT_EQ(posted, 1);
}

TEST_F(OnboardingGateTest, ReadsEveryTimeSoAnotherWriterIsSeen) {
    preferences->set(MokuOnboardingGate::completed.name, true);
    EXPECT_TRUE(gate.isComplete());
    EXPECT_EQ(posted, 0);
    preferences->remove(MokuOnboardingGate::completed.name);
    EXPECT_FALSE(gate.isComplete());
}

TEST(OnboardingGateFile, CompletionSurvivesARelaunchWithoutAnnouncement) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    core::NotificationBus bus;
    int posted = 0;
    bus.observe(MokuOnboardingGate::stateDidChange, &bus, [&](const core::Notification&) { ++posted; });
    {
        core::Preferences preferences(path);
        MokuOnboardingGate(preferences, bus).complete();
    }
    core::Preferences reopened(path);
    EXPECT_TRUE(MokuOnboardingGate(reopened, bus).isComplete());
    EXPECT_EQ(posted, 1);
}

}  // namespace
}  // namespace tavlo::onboarding
