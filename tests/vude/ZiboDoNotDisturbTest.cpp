#include <gtest/gtest.h>
#include <QSemaphore>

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
    doNotDisturb.start();
    doNotDisturb.waitForDone();
    EXPECT_EQ(desktop.switches(), (QList<bool>{false, true}));
}

TEST(ZiboDoNotDisturb, ADesktopWithoutASwitchIsNotReadyAndIsLeftAlone) {
    platform::MemoryDoNotDisturbSwitch desktop;
    ZiboDoNotDisturb doNotDisturb(desktop);
    EXPECT_TRUE(doNotDisturb.ready());
    desktop.offered = false;
    EXPECT_FALSE(doNotDisturb.ready());
    doNotDisturb.start();
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    EXPECT_TRUE(desktop.switches().isEmpty());
}

}  // namespace
}  // namespace tavlo::vude
