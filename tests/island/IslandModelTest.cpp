#include <gtest/gtest.h>
#include <QSignalSpy>

#include "core/Preferences.h"
#include "island/MokuIslandModel.h"

namespace tavlo::island {
namespace {

struct SizeCase {
    const char* name;
    bool hasNotch;
    std::optional<MokuNotchActivity> activity;
    bool hovering;
    QSizeF expected;
};

TEST(IslandModel, ClosedAndHoverSizesFollowTheNotchAndTheActivity) {
    const SizeCase cases[] = {
        {"notch, nothing going on", true, std::nullopt, false, {257, 32}},
        {"notch, event", true, activity::Event{"Standup", 5}, false, {421, 32}},
        {"notch, music", true, activity::Music{}, false, {333, 32}},
        {"notch, timer done", true, activity::TimerDone{}, false, {333, 32}},
        {"notch, hover", true, std::nullopt, true, {271, 36}},
        {"no notch, nothing", false, std::nullopt, false, {128, 34}},
        {"no notch, hover", false, std::nullopt, true, {142, 36}},
        {"no notch, event", false, activity::Event{"Standup", 5}, false, {250, 34}},
        {"no notch, notifications", false, activity::Notifications{3}, false, {196, 34}},
    };
    const auto preferences = core::Preferences::inMemory();
    for (const SizeCase& c : cases) {
        MokuIslandModel model(*preferences);
        model.setHasNotch(c.hasNotch);
        model.setActivity(c.activity);
        model.setHovering(c.hovering);
        EXPECT_EQ(model.size(), c.expected) << c.name;
    }
}

TEST(IslandModel, OpenSizeUsesTheHomeWidthOnlyForTheHomeCards) {
    const auto preferences = core::Preferences::inMemory();
    preferences->set("mokuHomeCard.weather", false);
    MokuIslandModel model(*preferences);
    model.setOpen(true);
    EXPECT_EQ(model.size(), QSizeF(720, 214 + 24)) << "four cards come to 718, widened to 720; notch 32 - 8";
    model.setFocusPanel(true);
    EXPECT_EQ(model.size().width(), 720);
    model.setFocusPanel(false);
    model.setHomeCards(homeCards::allCases());
    EXPECT_EQ(model.size().width(), 884);
    model.setTab(MokuIslandTab::ai);
    model.setHasNotch(false);
    EXPECT_EQ(model.size(), QSizeF(720, 380));
    EXPECT_EQ(MokuIslandModel::maxOpenHeight(), 380);
}

TEST(IslandModel, HomeWidthForEachCardCount) {
    const std::pair<int, double> cases[] = {{0, 720}, {1, 720}, {2, 720}, {3, 720}, {4, 720}, {5, 884}};
    for (const auto& [count, width] : cases) EXPECT_EQ(homeCards::homeWidth(count), width) << count;
    EXPECT_EQ(homeCards::homeWidth(5), homeCards::maxHomeWidth);
}

TEST(IslandModel, OnlyAStoredFalseSwitchesAHomeCardOff) {
    const auto preferences = core::Preferences::inMemory();
    preferences->set("mokuHomeCard.music", QStringLiteral("false"));
    preferences->set("mokuHomeCard.today", false);
    preferences->set("mokuHomeCard.focus", 0);
    preferences->set("mokuHomeCard.weather", true);
    // status is missing
    EXPECT_EQ(homeCards::enabled(*preferences), (QList<MokuHomeCard>{MokuHomeCard::music, MokuHomeCard::focus,
                                                                     MokuHomeCard::weather, MokuHomeCard::status}));
    EXPECT_EQ(homeCards::key(MokuHomeCard::weather), QStringLiteral("mokuHomeCard.weather"));
    EXPECT_EQ(MokuIslandModel(*preferences).homeCards().size(), 4);
}

TEST(IslandModel, RestingOpacityIsFullWhileTheIslandIsInUse) {
    const auto preferences = core::Preferences::inMemory();
    MokuIslandModel model(*preferences);
    model.setIdleOpacity(0.25);
    EXPECT_EQ(model.restingOpacity(), 0.25);
    model.setHovering(true);
    EXPECT_EQ(model.restingOpacity(), 1);
    model.setHovering(false);
    model.setEmphasized(true);
    EXPECT_EQ(model.restingOpacity(), 1);
}

TEST(IslandModel, SignalsFireOnlyOnRealChanges) {
    const auto preferences = core::Preferences::inMemory();
    MokuIslandModel model(*preferences);
    QSignalSpy activityChanged(&model, &MokuIslandModel::activityChanged);
    QSignalSpy tabChanged(&model, &MokuIslandModel::tabChanged);
    model.setActivity(activity::Event{"Standup", 5});
    model.setActivity(activity::Event{"Standup", 5});
    model.setActivity(activity::Event{"Standup", 4});
    model.setTab(MokuIslandTab::home);
    EXPECT_EQ(activityChanged.count(), 2) << "a changed minute count is a new activity";
    EXPECT_EQ(tabChanged.count(), 0);
}

TEST(IslandModel, FreeOffsetIsMeasuredFromThePanelsTopLeftCorner) {
    const auto preferences = core::Preferences::inMemory();
    MokuIslandModel model(*preferences);
    EXPECT_EQ(model.freeOffset({260, 36}), std::nullopt);
    const MokuNotchGeometry geometry(std::nullopt, {0, 0, 1512, 982}, {0, 0, 1512, 950}, MokuIslandAlignment::free,
                                     std::nullopt);
    model.setFreeGeometry(geometry);
    model.setFreePanelFrame(geometry.panelFrame({884, 412}, {214}));
    // island (626, 908, 260, 36) in the panel (274, 492, 964, 490)
    EXPECT_EQ(model.freeOffset({260, 36}), QPointF(352, 982 - 944));
}

TEST(IslandTabs, RawValuesAndSurfaces) {
    EXPECT_EQ(tabs::fromRawValue("clipboard"), MokuIslandTab::clipboard);
    EXPECT_EQ(tabs::fromRawValue("Home"), std::nullopt);
    for (MokuIslandTab tab : tabs::allCases()) EXPECT_EQ(tabs::fromRawValue(tabs::rawValue(tab)), tab);
    EXPECT_EQ(tabs::leading() + tabs::trailing(), tabs::allCases());

    const std::pair<ZiboSurface, std::optional<MokuIslandTab>> surfaces[] = {
        {ZiboSurface::meeting, MokuIslandTab::meet},
        {ZiboSurface::home, MokuIslandTab::pocket},
        {ZiboSurface::conversation, MokuIslandTab::ai},
        {ZiboSurface::pocket, MokuIslandTab::pocket},
        {ZiboSurface::notifications, MokuIslandTab::notifications},
        {ZiboSurface::calendar, std::nullopt},
        {ZiboSurface::reminders, std::nullopt},
        {ZiboSurface::codex, std::nullopt},
    };
    for (const auto& [surface, tab] : surfaces) EXPECT_EQ(tabs::fromSurface(surface), tab);

    EXPECT_EQ(tabs::title(MokuIslandTab::notifications), QStringLiteral("Bildirimler"));
    EXPECT_TRUE(tabs::wantsKeyboard(MokuIslandTab::meet));
    EXPECT_FALSE(tabs::wantsKeyboard(MokuIslandTab::shelf));
}

}  // namespace
}  // namespace tavlo::island
