#include <gtest/gtest.h>

#include <QTest>

#include "drawer/DrawerFakes.h"
#include "drawer/NotchIslandAdapter.h"
#include "island/IslandFakes.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNowPlaying.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/Store.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryLoginItem.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "vude/views/VudePopover.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::app {
namespace {

using vude::views::ZiboVudeStrip;

// The island shows the strip before it asks anything of it, as the shell's surroundings do.
struct StripShowingSurroundings : island::test::FakeSurroundings {
    void showVude() override {
        FakeSurroundings::showVude();
        if (strip != nullptr) strip->show();
    }
    QWidget* strip = nullptr;
};

// The desktop's hot key as the shell wires it: the drawer controller holds it and asks the real island, which asks
// the strip over the bus the two share, for the day popover. Only the island's neighbours and the drawer's other
// neighbours are fakes.
class HotKeyRoadTest : public ::testing::Test, public vude::views::test::VudeFixture {
protected:
    static constexpr quint32 kEditor = 0x2a00007;  // the window of the program the user works in

    HotKeyRoadTest() {
        strip.resize(strip.vudeSize().toSize());
        surroundings.strip = &strip;
        windows.active = kEditor;
        windows.activationTakes = false;
        gate.complete();
        controller.start(store, {});
    }
    // The day popover, once it is shown.
    vude::views::VudePopover* dayPopover() const {
        auto* popover = strip.popover();
        const bool day = popover != nullptr && popover->content() != nullptr &&
                         popover->content()->objectName() == QLatin1String("widgets");
        return day ? popover : nullptr;
    }

    island::test::FakeFocus focus;
    island::test::FakeTaskTimer taskTimer;
    island::test::FakeMeeting meeting;
    island::test::FakeLive live;
    StripShowingSurroundings surroundings;
    island::test::FakeReadings readings;
    platform::MemoryMediaPlayers players;
    island::MokuNowPlaying nowPlaying{players, clock};
    platform::MemoryClipboard clipboardSource;
    island::MokuClipboardHistory clipboard{clipboardSource, clock, clock};
    island::MokuNotchIsland island{{*preferences, clock, clock, bus,
                                    island::IslandNeighbours{focus, taskTimer, meeting, live, surroundings, readings},
                                    nowPlaying, clipboard, pointer, pocket}};
    drawer::NotchIslandAdapter drawerIsland{island, *preferences};

    launcher::ApplicationCatalog catalog{platform::ApplicationFolders({}), clock};
    platform::MemoryLoginItem loginItem;
    launcher::Store store{{launcher::StoreLocation::inFolder(environment.dataDir(), QStringLiteral("config.json")),
                           workspace, loginItem, platform::ApplicationFolders({}), catalog, *preferences, clock,
                           clock}};
    drawer::CallLog log;
    onboarding::MokuOnboardingGate gate{*preferences, bus};
    drawer::RecordingVoice voice{log};
    drawer::RecordingAura aura{log};
    drawer::RecordingReadyServices ready{log};
    drawer::RecordingWatches watches{log};
    platform::MemoryGlobalHotKey hotKey;
    drawer::DrawerController controller{drawer::DrawerServices{
        *preferences, gate, voice, drawerIsland, aura, ready, watches, hotKey,
        [](QPointer<drawer::DrawerController>, QPointer<launcher::Store>) -> drawer::LocalCommandHandler {
            return [](const voice::MokuVoiceCommand&, std::function<void(QString)> reply) { reply({}); };
        }}};

    vude::views::test::RecordingOwner owner;
    ZiboVudeStrip strip{stripServices(), owner};
};

// The hot key's popover takes the keys from the program in front, so Tab reaches its controls at once, and gives
// them back to that program's window as the key again or Escape closes it. The same popover brought up by the
// program's own front door (a second start, the status menu) gives the keys to nobody but itself. Offscreen every
// shown window becomes the active one, so where the keys go back, not the activation, tells the openings apart.
TEST_F(HotKeyRoadTest, TheHotKeysPopoverTakesTheKeysThroughTheIslandAndGivesThemBackToTheProgramInFront) {
    ASSERT_TRUE(hotKey.held()) << "the controller holds the default hot key";
    const auto opensActive = [&](const std::function<void()>& open) {
        open();
        return dayPopover() != nullptr && QTest::qWaitForWindowActive(dayPopover(), 20'000);
    };
    const auto pressHotKey = [&] { hotKey.press(); };

    ASSERT_TRUE(opensActive(pressHotKey));
    hotKey.press();
    EXPECT_EQ(strip.popover(), nullptr) << "the key again closes the popover";
    EXPECT_EQ(windows.activated, QList<quint32>{kEditor}) << "the keys went back elsewhere";

    ASSERT_TRUE(opensActive(pressHotKey));
    escape.press();
    EXPECT_EQ(strip.popover(), nullptr);
    EXPECT_EQ(windows.activated, (QList<quint32>{kEditor, kEditor}));

    ASSERT_TRUE(opensActive([&] { controller.bringZiboToFront(); }));
    escape.press();
    EXPECT_EQ(strip.popover(), nullptr);
    EXPECT_EQ(windows.activated.size(), 2) << "a popover the keys were not given to gives none back";
}

}  // namespace
}  // namespace tavlo::app
