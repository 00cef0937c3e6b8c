#include <gtest/gtest.h>

#include "assistant/ToolLabels.h"

namespace tavlo::test {
namespace {

using assistant::ZiboComputerAction;

ZiboComputerAction labelledStep(const QString& type) {
    ZiboComputerAction action;
    action.type = type;
    return action;
}

TEST(ToolLabels, ProgressLinesCompareNamesExactly) {
    EXPECT_EQ(assistant::toolLabel("search_personal"), QStringLiteral("Çekmecende ve bilgisayarında arıyorum"));
    EXPECT_EQ(assistant::toolLabel("computer"), QStringLiteral("Ekranda işlem yapıyorum"));
    for (const char* other : {"local_command", "", "Read_ui"}) {
        EXPECT_EQ(assistant::toolLabel(other), QStringLiteral("Görevini gerçekleştiriyorum")) << other;
    }
}

TEST(ToolLabels, StepSummaries) {
    ZiboComputerAction click = labelledStep("click");
    click.x = 120.7;
    click.y = 45.2;
    ZiboComputerAction move = labelledStep("move");
    ZiboComputerAction negative = labelledStep("double_click");
    negative.x = -3.5;
    negative.y = -0.4;
    ZiboComputerAction typing = labelledStep("type");
    typing.text = QString(600, QLatin1Char('a'));
    ZiboComputerAction keys = labelledStep("keypress");
    keys.keys = QStringList{"cmd", "n"};
    ZiboComputerAction scroll = labelledStep("scroll");
    scroll.direction = "up";
    scroll.pixels = 300;

    EXPECT_EQ(assistant::describeActions({click, labelledStep("wait"), scroll}),
              QStringLiteral("click: (120, 45)\nwait\nKaydır: up"));
    EXPECT_EQ(assistant::describeActions({move, negative}), QStringLiteral("move: (0, 0)\ndouble_click: (-3, 0)"));
    EXPECT_EQ(assistant::describeActions({typing}), QStringLiteral("Yaz: ") + QString(500, QLatin1Char('a')));
    EXPECT_EQ(assistant::describeActions({keys, labelledStep("keypress"), labelledStep("type")}),
              QStringLiteral("Tuş: cmd + n\nTuş: \nYaz: "));
    EXPECT_EQ(assistant::describeActions({}), QString());
}

}  // namespace
}  // namespace tavlo::test
