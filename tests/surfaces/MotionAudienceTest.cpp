#include <gtest/gtest.h>
#include <QWidget>

#include "platform/memory/MemoryScreenVisibility.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "surfaces/MotionAudience.h"

namespace tavlo::surfaces {
namespace {

// The program is seen while the screen shows and one of its shown windows is
// not covered; a hidden window's cover does not matter.
TEST(MotionAudienceTest, AnyWindowIsSeenUntilEveryShownOneIsCoveredOrTheScreenIsGone) {
    platform::MemoryScreenVisibility visibility;
    platform::MemorySleepAndLock lock;
    MotionAudience& audience = MotionAudience::shared();
    audience.follow(visibility, lock);
    QWidget strip;
    QWidget drawer;
    strip.show();
    drawer.show();
    const auto stripId = quint32(strip.winId());
    const auto drawerId = quint32(drawer.winId());
    EXPECT_TRUE(audience.seesAnyWindow());

    visibility.setCovered(stripId, true);
    EXPECT_TRUE(audience.seesAnyWindow()) << "the drawer still shows";
    visibility.setCovered(drawerId, true);
    EXPECT_FALSE(audience.seesAnyWindow());
    visibility.setCovered(drawerId, false);
    drawer.hide();
    EXPECT_FALSE(audience.seesAnyWindow()) << "the one shown window is covered";
    visibility.setCovered(stripId, false);
    EXPECT_TRUE(audience.seesAnyWindow());

    visibility.setScreenBlanked(true);
    EXPECT_FALSE(audience.seesAnyWindow());
    visibility.setScreenBlanked(false);
    lock.emitScreenLocked();
    EXPECT_FALSE(audience.seesAnyWindow());
    lock.emitScreenUnlocked();
    EXPECT_TRUE(audience.seesAnyWindow());
    audience.stopFollowing();
}

}  // namespace
}  // namespace tavlo::surfaces
