#include <gtest/gtest.h>
#include <QAbstractButton>

#include "support/ScreenReaderActions.h"
#include "surfaces/HeaderButton.h"
#include "surfaces/IslandFixture.h"
#include "surfaces/MokuIslandOpenView.h"
#include "surfaces/TabButton.h"

namespace tavlo::surfaces {
namespace {

using island::MokuIslandTab;
using namespace std::chrono_literals;

struct OpenFixture : test::IslandFixture {
    std::unique_ptr<MokuIslandOpenView> view;

    MokuIslandOpenView& open() {
        view = std::make_unique<MokuIslandOpenView>(OpenViewServices{environment, model, controls, live, voice, {}});
        view->resize(720, 300);
        view->show();
        return *view;
    }
    QList<TabButton*> tabs() const {
        QList<TabButton*> shown;
        for (TabButton* tab : view->header()->findChildren<TabButton*>()) shown << tab;
        return shown;
    }
    QList<MokuIslandTab> tabOrder() const {
        QList<MokuIslandTab> order;
        for (TabButton* tab : tabs()) order << tab->tab();
        return order;
    }
    TabButton* tab(MokuIslandTab wanted) const {
        for (TabButton* tab : tabs())
            if (tab->tab() == wanted) return tab;
        return nullptr;
    }
    HeaderButton* button(const char* name) const {
        return view->header()->findChild<HeaderButton*>(QString::fromLatin1(name));
    }
};

TEST(OpenViewTest, TheClipboardTabShowsOnlyWhileItsModuleIsOn) {
    using enum MokuIslandTab;
    OpenFixture fixture;
    fixture.open();
    EXPECT_EQ(fixture.tabOrder(), (QList<MokuIslandTab>{home, pocket, ai, meet, notifications, shelf, clipboard}));
    fixture.model.setClipboardEnabled(false);
    EXPECT_EQ(fixture.tabOrder(), (QList<MokuIslandTab>{home, pocket, ai, meet, notifications, shelf}));
    test::saveAtBothScales(*fixture.view, QStringLiteral("open-header"), test::islandBackground);
}

TEST(OpenViewTest, HeaderHeightFollowsTheNotch) {
    struct Case {
        bool hasNotch;
        double notchHeight;
        double expected;
    };
    for (const Case& c : {Case{true, 32, 26}, Case{true, 38, 32}, Case{true, 24, 24}, Case{false, 32, 26}}) {
        OpenFixture fixture;
        fixture.model.setHasNotch(c.hasNotch);
        fixture.model.setNotchHeight(c.notchHeight);
        fixture.open();
        EXPECT_EQ(fixture.view->headerHeight(), c.expected);
        EXPECT_EQ(fixture.view->header()->height(), qRound(c.expected));
    }
}

TEST(OpenViewTest, TheNotificationDotShowsOnlyForAWaitingUnselectedTab) {
    struct Case {
        int count;
        MokuIslandTab selected;
        bool dot;
    };
    for (const Case& c : {Case{0, MokuIslandTab::home, false}, Case{1, MokuIslandTab::home, true},
                          Case{3, MokuIslandTab::notifications, false}}) {
        OpenFixture fixture;
        fixture.model.setNotificationCount(c.count);
        fixture.model.setTab(c.selected);
        fixture.open();
        EXPECT_EQ(fixture.tab(MokuIslandTab::notifications)->showsDot(), c.dot) << c.count;
    }
}

TEST(OpenViewTest, TheLiveChatButtonSelectsTheChatSyncsAndStarts) {
    {
        SCOPED_TRACE("from another tab: the start waits 0.45 s");
        OpenFixture fixture;
        fixture.voice.loadingOlder = true;
        fixture.open();
        fixture.button("liveButton")->click();
        EXPECT_EQ(fixture.log,
                  (QStringList{"voice loadingOlderHistory", "select ai", "voice cancel", "voice syncHistory force"}));
        fixture.clock.advance(449ms);
        EXPECT_EQ(fixture.log.size(), 4);
        fixture.clock.advance(1ms);
        EXPECT_EQ(fixture.log.last(), QStringLiteral("live start"));
    }
    {
        SCOPED_TRACE("on the chat tab: the start is at once");
        OpenFixture fixture;
        fixture.model.setTab(MokuIslandTab::ai);
        fixture.open();
        fixture.button("liveButton")->click();
        EXPECT_EQ(fixture.log, (QStringList{"voice loadingOlderHistory", "select ai", "voice cancel",
                                            "voice syncHistory", "live start"}));
    }
    {
        SCOPED_TRACE("while live: only stop");
        OpenFixture fixture;
        fixture.live.set(true);
        fixture.open();
        EXPECT_TRUE(fixture.button("liveButton")->active());
        EXPECT_EQ(fixture.button("liveButton")->symbol(), QStringLiteral("mic.fill"));
        fixture.button("liveButton")->click();
        fixture.clock.advance(1s);
        EXPECT_EQ(fixture.log, QStringList{"live stop"});
    }
}

TEST(OpenViewTest, PinAndSettingsButtons) {
    OpenFixture fixture;
    fixture.open();
    EXPECT_EQ(fixture.button("pinButton")->toolTip(), QStringLiteral("Açık tut"));
    fixture.button("pinButton")->click();
    fixture.button("settingsButton")->click();
    EXPECT_EQ(fixture.log, (QStringList{"togglePin", "close", "openSettings"}));
    fixture.model.setPinned(true);
    EXPECT_EQ(fixture.button("pinButton")->symbol(), QStringLiteral("pin.fill"));
    EXPECT_EQ(fixture.button("pinButton")->toolTip(), QStringLiteral("Sabitlemeyi kaldır"));
    EXPECT_TRUE(fixture.button("pinButton")->active());
}

TEST(OpenViewTest, ATabButtonSelectsItsTab) {
    OpenFixture fixture;
    fixture.open();
    fixture.tab(MokuIslandTab::shelf)->click();
    EXPECT_EQ(fixture.log, QStringList{"select shelf"});
}

// A screen reader's Toggle chooses a tab as a click does, and leaves the shown tab chosen when it is toggled again.
TEST(OpenViewTest, AScreenReadersToggleSelectsATab) {
    OpenFixture fixture;
    fixture.open();
    const QList<TabButton*> tabs = fixture.tabs();
    const auto shown = std::find_if(tabs.cbegin(), tabs.cend(), [](TabButton* tab) { return tab->isChecked(); });
    ASSERT_NE(shown, tabs.cend());
    ::tavlo::test::toggleAsScreenReader(**shown);
    EXPECT_TRUE((*shown)->isChecked());
    fixture.log.clear();
    ::tavlo::test::toggleAsScreenReader(*fixture.tab(MokuIslandTab::shelf));
    EXPECT_EQ(fixture.log, QStringList{"select shelf"});
}

}  // namespace
}  // namespace tavlo::surfaces
