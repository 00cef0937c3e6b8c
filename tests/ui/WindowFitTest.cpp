#include <gtest/gtest.h>

#include "ui/WindowFit.h"

namespace tavlo::ui {
namespace {

// A screen of 640 by 500 logical pixels (1280 by 1024 at scale 2, less a panel) whose available area
// starts below a panel 12 high.
const QRect kArea(0, 12, 640, 500);

TEST(WindowFitTest, AFrameShrinksToTheAreaDownToItsLeastAndKeepsItsTopLeftInside) {
    struct Case {
        const char* name;
        QSize wanted;
        QSize least;
        std::optional<QPoint> origin;
        QRect frame;
    };
    const Case cases[] = {
        {"room to spare: centred", {400, 300}, {200, 200}, std::nullopt, {120, 112, 400, 300}},
        {"wider and taller: the whole area", {860, 590}, {480, 320}, std::nullopt, {0, 12, 640, 500}},
        {"taller only: full height, centred across", {500, 700}, {300, 300}, std::nullopt, {70, 12, 500, 500}},
        {"least wider than the area: left edge kept", {920, 660}, {700, 420}, std::nullopt, {0, 12, 700, 500}},
        {"least taller than the area: title bar kept", {500, 900}, {400, 600}, std::nullopt, {70, 12, 500, 600}},
        {"placed inside: left where it is", {300, 200}, {100, 100}, QPoint(20, 40), {20, 40, 300, 200}},
        {"placed past the right and bottom: moved back",
         {300, 200},
         {100, 100},
         QPoint(500, 400),
         {340, 312, 300, 200}},
        {"placed above the area: moved down under the panel",
         {300, 200},
         {100, 100},
         QPoint(-50, -48),
         {0, 12, 300, 200}},
        {"placed and too large: shrunk and its corner moved in",
         {880, 640},
         {560, 360},
         QPoint(-220, -48),
         {0, 12, 640, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame = fittedFrame(c.wanted, c.least, kArea, c.origin);
        EXPECT_EQ(frame, c.frame);
        // The title bar, along the frame's top, is always on the screen.
        EXPECT_TRUE(kArea.contains(frame.topLeft()));
        EXPECT_TRUE(frame.width() >= c.least.width() && frame.height() >= c.least.height());
    }
}

}  // namespace
}  // namespace tavlo::ui
