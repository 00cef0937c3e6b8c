#include <gtest/gtest.h>

#include "vude/views/VudeDragRules.h"

namespace tavlo::vude::views {
namespace {

using namespace dragRules;
using P = ZiboVudePlacement;

// A 1440 × 900 visible frame at the origin; inset by 14 it spans 14…1426 and 14…886.
const QRectF visible(0, 0, 1440, 900);

TEST(VudeDragRules, ADropSnapsToTheNearestEdgeOnlyWithin24) {
    struct Case {
        const char* name;
        QRectF frame;
        P stored;
        bool storedFreeVertical;
        P placement;
        bool freeVertical;
    };
    const Case cases[] = {
        // 20 from the left, 30 from the bottom: the left edge is nearer and within 24.
        {"left", {14 + 20, 14 + 30, 600, 62}, P::bottom, false, P::left, false},
        {"bottom first on a tie", {14 + 10, 14 + 10, 600, 62}, P::free, true, P::bottom, true},
        {"24 from every edge stays free", {14 + 24, 14 + 24, 600, 62}, P::bottom, false, P::free, false},
        {"a bottom vude in the middle is a free row", {400, 400, 600, 62}, P::bottom, false, P::free, false},
        {"a left vude in the middle is a free column", {400, 300, 72, 400}, P::left, false, P::free, true},
        {"a free column stays a column", {400, 300, 72, 400}, P::free, true, P::free, true},
        {"right", {1426 - 72 - 5, 300, 72, 400}, P::free, false, P::right, false},
        {"top", {400, 886 - 62 - 3, 600, 62}, P::free, false, P::top, false},
    };
    for (const Case& c : cases) {
        const Drop result = drop(c.frame, visible, c.stored, c.storedFreeVertical);
        EXPECT_EQ(result.placement, c.placement) << c.name;
        EXPECT_EQ(result.freeVertical, c.freeVertical) << c.name;
    }
}

TEST(VudeDragRules, TheAnchorIsTheDropsShareOfTheFreeSpace) {
    // Free width 1412 − 600 = 812, free height 872 − 62 = 810.
    const Drop result = drop({14 + 406, 14 + 405, 600, 62}, visible, P::free, false);
    EXPECT_DOUBLE_EQ(result.anchor.x(), 0.5);
    EXPECT_DOUBLE_EQ(result.anchor.y(), 0.5);
    // A panel as wide as the free frame divides by at least 1.
    EXPECT_DOUBLE_EQ(drop({24, 14, 1412, 62}, visible, P::free, false).anchor.x(), 10.0);
}

TEST(VudeDragRules, ADraggedPanelStaysInsideTheInsetFrame) {
    EXPECT_EQ(draggedOrigin({100, 100}, {500, 500}, {520, 470}, {600, 62}, visible), QPointF(120, 70));
    EXPECT_EQ(draggedOrigin({100, 100}, {500, 500}, {-900, -900}, {600, 62}, visible), QPointF(14, 14));
    EXPECT_EQ(draggedOrigin({100, 100}, {500, 500}, {5000, 5000}, {600, 62}, visible), QPointF(826, 824));
    // Wider than the screen: the left edge of the inset frame wins.
    EXPECT_EQ(draggedOrigin({100, 100}, {500, 500}, {900, 500}, {2000, 62}, visible).x(), 14);
}

TEST(VudeDragRules, PopoversAttachToTheSideFacingTheScreensMiddle) {
    const QRectF screen = visible;
    EXPECT_EQ(attachment(P::bottom, false, std::nullopt, std::nullopt), VudeEdge::bottom);
    EXPECT_EQ(attachment(P::top, false, std::nullopt, std::nullopt), VudeEdge::top);
    EXPECT_EQ(attachment(P::left, false, std::nullopt, std::nullopt), VudeEdge::leading);
    EXPECT_EQ(attachment(P::right, false, std::nullopt, std::nullopt), VudeEdge::trailing);
    EXPECT_EQ(attachment(P::free, true, std::nullopt, screen), VudeEdge::bottom);
    EXPECT_EQ(attachment(P::free, true, QRectF(100, 300, 72, 400), screen), VudeEdge::leading);
    EXPECT_EQ(attachment(P::free, true, QRectF(1200, 300, 72, 400), screen), VudeEdge::trailing);
    EXPECT_EQ(attachment(P::free, false, QRectF(400, 100, 600, 62), screen), VudeEdge::bottom);
    EXPECT_EQ(attachment(P::free, false, QRectF(400, 700, 600, 62), screen), VudeEdge::top);
}

TEST(VudeDragRules, TheSettingsWindowStandsBesideTheVudeAndInsideTheScreen) {
    // A bottom vude: 10 above it, centred on it.
    EXPECT_EQ(besideVude(VudeEdge::bottom, {420, 14, 600, 62}, {400, 300}, visible), QPointF(520, 86));
    // A right vude: 10 to its left, centred on its height.
    EXPECT_EQ(besideVude(VudeEdge::trailing, {1354, 250, 72, 400}, {400, 300}, visible), QPointF(944, 300));
    // Never closer than 8 to the edges.
    EXPECT_EQ(besideVude(VudeEdge::bottom, {0, 14, 100, 62}, {400, 300}, visible), QPointF(8, 86));
    EXPECT_EQ(besideVude(VudeEdge::top, {420, 850, 600, 40}, {400, 900}, visible).y(), 8);
}

}  // namespace
}  // namespace tavlo::vude::views
