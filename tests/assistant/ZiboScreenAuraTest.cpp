#include "DesktopToolsFixture.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;

TEST_F(DesktopToolsTest, GlowGoesOnTheScreenHoldingTheWindowElseTheMainScreen) {
    const struct {
        std::optional<QRect> around;
        QRect screen;
    } cases[] = {
        {QRect(1500, 100, 400, 300), QRect(1280, 0, 1920, 1080)},
        {QRect(100, 100, 400, 300), QRect(0, 0, 1280, 1024)},
        {QRect(-3000, -3000, 100, 100), QRect(0, 0, 1280, 1024)},
        {std::nullopt, QRect(0, 0, 1280, 1024)},
    };
    for (const auto& c : cases) {
        glow.begin(c.around);
        EXPECT_EQ(glow.panel()->geometry(), c.screen);
        EXPECT_EQ(glow.view()->size(), c.screen.size());
    }
}

TEST_F(DesktopToolsTest, GlowFadesInStaysForItsLimitAndFadesOut) {
    glow.begin(std::nullopt);
    EXPECT_TRUE(glow.isActive());
    EXPECT_EQ(cameOn, 1);
    EXPECT_TRUE(glow.panel()->isVisible());
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 0);
    clock.advance(450ms);
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 1);
    EXPECT_TRUE(glow.view()->spinning());

    clock.advance(25s - 451ms);
    EXPECT_TRUE(glow.isActive());
    clock.advance(1ms);
    EXPECT_FALSE(glow.isActive());
    clock.advance(700ms);
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 0);
    EXPECT_TRUE(glow.panel()->isVisible());
    clock.advance(100ms);
    EXPECT_FALSE(glow.panel()->isVisible());
    EXPECT_EQ(glow.view(), nullptr);
}

TEST_F(DesktopToolsTest, AnotherBeginOnTheSameScreenKeepsTheViewAndRestartsTheLimit) {
    glow.beginConversation(std::nullopt);
    clock.advance(1s);
    const auto* shown = glow.view();
    glow.begin(QRect(10, 10, 200, 200), 5s);
    EXPECT_EQ(glow.view(), shown);
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 1);
    EXPECT_EQ(cameOn, 1);
    clock.advance(5s);
    EXPECT_FALSE(glow.isActive());

    glow.beginConversation(std::nullopt);
    clock.advance(899s);
    EXPECT_TRUE(glow.isActive());
    clock.advance(1s);
    EXPECT_FALSE(glow.isActive());
}

TEST_F(DesktopToolsTest, EndWithNothingShownDoesNothingAndABeginSoonAfterAnEndStartsAFreshView) {
    const int pending = clock.pendingTimers();
    glow.end();
    EXPECT_EQ(clock.pendingTimers(), pending);

    glow.begin(std::nullopt);
    clock.advance(450ms);
    glow.end();
    clock.advance(300ms);
    const QPointer<assistant::tools::ZiboAuraView> fading = glow.view();
    EXPECT_GT(fading->opacity(), 0);
    glow.begin(std::nullopt);
    EXPECT_TRUE(fading.isNull());
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 0);
    EXPECT_EQ(cameOn, 2);
    clock.advance(1s);  // past the earlier removal, which finds the glow on again
    EXPECT_TRUE(glow.panel()->isVisible());
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 1);
}

TEST_F(DesktopToolsTest, GlowStandsStillWithReducedMotionAndIsShapedToTheBandWithoutACompositor) {
    reduceMotion = true;
    glow.begin(std::nullopt);
    EXPECT_FALSE(glow.view()->spinning());
    const QRegion mask = glow.panel()->mask();
    EXPECT_TRUE(mask.contains(QPoint(2, 500)));
    EXPECT_TRUE(mask.contains(QPoint(640, 1020)));
    EXPECT_FALSE(mask.contains(QPoint(640, 500)));
    EXPECT_TRUE(glow.panel()->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(glow.panel()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(glow.panel()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

}  // namespace
}  // namespace tavlo::test
