#include <gtest/gtest.h>
#include <QSemaphore>
#include <atomic>

#include "platform/memory/MemoryDoNotDisturbSwitch.h"
#include "vude/ZiboDoNotDisturb.h"

namespace tavlo::vude {
namespace {

TEST(ZiboDoNotDisturb, AnEndAndAStartRightAfterItAreMadeInTheOrderAsked) {
    platform::MemoryDoNotDisturbSwitch desktop;
    QSemaphore startBegan;
    // The end is slow to answer; a start asked meanwhile must not overtake it.
    desktop.beforeSwitch = [&](bool on) {
        if (on)
            startBegan.release();
        else
            startBegan.tryAcquire(1, 300);
    };
    ZiboDoNotDisturb doNotDisturb(desktop);
    doNotDisturb.end();
    doNotDisturb.start(std::nullopt, [](bool) {});
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.switches(), (QList<bool>{false, true}));
}

TEST(ZiboDoNotDisturb, AStartHandsOnWhatWasOnBeforeAndPassesBackWhatTheEndWillPutBack) {
    platform::MemoryDoNotDisturbSwitch desktop;
    desktop.foundOn = true;
    ZiboDoNotDisturb doNotDisturb(desktop);
    QList<bool> found;
    const auto record = [&](bool wasOn) { found << wasOn; };
    doNotDisturb.start(std::nullopt, record);
    doNotDisturb.start(false, record);
    doNotDisturb.waitForDone();
    // A switch that keeps nothing to put back (Plasma's inhibition) passes nothing back.
    desktop.foundOn = std::nullopt;
    doNotDisturb.start(std::nullopt, record);
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.handed(), (QList<std::optional<bool>>{std::nullopt, false, std::nullopt}));
    EXPECT_EQ(found, (QList<bool>{true, false}));
}

TEST(ZiboDoNotDisturb, ADesktopWithoutASwitchIsNotReadyAndIsLeftAlone) {
    platform::MemoryDoNotDisturbSwitch desktop;
    ZiboDoNotDisturb doNotDisturb(desktop);
    EXPECT_TRUE(doNotDisturb.ready());
    desktop.offered = false;
    EXPECT_FALSE(doNotDisturb.ready());
    doNotDisturb.start(std::nullopt, [](bool) { ADD_FAILURE() << "no switch was turned"; });
    doNotDisturb.end();
    doNotDisturb.putBack(false, [] { ADD_FAILURE() << "nothing was put back"; });
    doNotDisturb.waitForDone();
    EXPECT_TRUE(desktop.switches().isEmpty());
    EXPECT_TRUE(desktop.putBacks().isEmpty());
}

// A session that ended while the program was away hands the switch what its start found.
TEST(ZiboDoNotDisturb, APutBackHandsTheSwitchWhatTheSessionsStartFoundAndSwitchesNothingOn) {
    platform::MemoryDoNotDisturbSwitch desktop;
    ZiboDoNotDisturb doNotDisturb(desktop);
    std::atomic<int> applied = 0;
    doNotDisturb.putBack(true, [&] { ++applied; });
    doNotDisturb.putBack(false, [&] { ++applied; });
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.putBacks(), (QList<bool>{true, false}));
    EXPECT_EQ(applied, 2);
    EXPECT_TRUE(desktop.switches().isEmpty());
}

// A notification server that starts after the program: what was asked meanwhile is made when its switch comes, in
// the order asked, and a put back is told applied only then.
TEST(ZiboDoNotDisturb, WhatIsAskedBeforeTheDesktopHasASwitchIsMadeInOrderWhenOneComes) {
    platform::MemoryDoNotDisturbSwitch desktop;
    desktop.offered = false;
    ZiboDoNotDisturb doNotDisturb(desktop);
    std::atomic<int> applied = 0;
    doNotDisturb.putBack(true, [&] { ++applied; });
    doNotDisturb.start(std::nullopt, [](bool) {});
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    EXPECT_TRUE(desktop.putBacks().isEmpty());
    EXPECT_EQ(applied, 0);

    // Another server without a switch changes nothing.
    desktop.offer(false);
    doNotDisturb.waitForDone();
    EXPECT_TRUE(desktop.putBacks().isEmpty());

    desktop.offer(true);
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.putBacks(), QList<bool>{true});
    EXPECT_EQ(desktop.switches(), (QList<bool>{true, false}));
    EXPECT_EQ(applied, 1);
    // Made once.
    desktop.offer(true);
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.putBacks(), QList<bool>{true});
    EXPECT_EQ(desktop.switches(), (QList<bool>{true, false}));
}

// Another notification server taking over while a session holds Do Not Disturb (the desktop's own after one the bus
// started, a server started anew): the session's switch is made on the server that runs now, and what that switch
// found is handed to the session; an ended session is left alone.
TEST(ZiboDoNotDisturb, ASessionUnderWayIsSwitchedOnAgainWhenAnotherServerTakesOver) {
    platform::MemoryDoNotDisturbSwitch desktop;
    ZiboDoNotDisturb doNotDisturb(desktop);
    QList<bool> found;
    doNotDisturb.start(std::nullopt, [&](bool wasOn) { found << wasOn; });
    doNotDisturb.waitForDone();
    desktop.foundOn = true;
    desktop.offer(true);
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.switches(), (QList<bool>{true, true}));
    EXPECT_EQ(desktop.handed(), (QList<std::optional<bool>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(found, (QList<bool>{false, true}));

    doNotDisturb.end();
    doNotDisturb.waitForDone();
    desktop.offer(true);
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.switches(), (QList<bool>{true, true, false}));
}

}  // namespace
}  // namespace tavlo::vude
