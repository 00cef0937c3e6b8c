#include <gtest/gtest.h>

#include "drawer/DrawerSurface.h"

namespace tavlo::drawer {
namespace {

using island::MokuIslandTab;

TEST(DrawerSurface, ToolsReadOnlyTheirExactRawValues) {
    for (const DrawerTool tool :
         {DrawerTool::calendar, DrawerTool::reminders, DrawerTool::codex, DrawerTool::meeting}) {
        EXPECT_EQ(tools::fromRawValue(tools::rawValue(tool)), tool);
    }
    EXPECT_EQ(tools::rawValue(DrawerTool::codex), "codex");
    EXPECT_EQ(tools::fromRawValue(QStringLiteral("Calendar")), std::nullopt);
    EXPECT_EQ(tools::fromRawValue(QStringLiteral("meeting ")), std::nullopt);
}

TEST(DrawerSurface, EqualityAndIslandTabs) {
    EXPECT_NE(ZiboSurface::ofTool(DrawerTool::calendar), ZiboSurface::ofTool(DrawerTool::reminders));
    EXPECT_EQ(ZiboSurface::ofTool(DrawerTool::meeting), ZiboSurface::ofTool(DrawerTool::meeting));
    EXPECT_NE(ZiboSurface::home(), ZiboSurface::pocket());

    const std::pair<ZiboSurface, std::optional<MokuIslandTab>> table[] = {
        {ZiboSurface::home(), MokuIslandTab::pocket},
        {ZiboSurface::conversation(), MokuIslandTab::ai},
        {ZiboSurface::pocket(), MokuIslandTab::pocket},
        {ZiboSurface::notifications(), MokuIslandTab::notifications},
        {ZiboSurface::ofTool(DrawerTool::meeting), MokuIslandTab::meet},
        {ZiboSurface::ofTool(DrawerTool::calendar), std::nullopt},
        {ZiboSurface::ofTool(DrawerTool::reminders), std::nullopt},
        {ZiboSurface::ofTool(DrawerTool::codex), std::nullopt},
    };
    for (const auto& [surface, tab] : table) EXPECT_EQ(surface.islandTab(), tab);
}

}  // namespace
}  // namespace tavlo::drawer
