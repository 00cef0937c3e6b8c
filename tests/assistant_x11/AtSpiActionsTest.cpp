#include <gtest/gtest.h>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/WindowReader.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopApplications.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/X11SyntheticPointer.h"

namespace tavlo::test {
namespace {

const QString kNote = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");

class AtSpiActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.started());
        ASSERT_TRUE(keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
        const QString list = reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
        ASSERT_TRUE(list.contains(QStringLiteral("\n1 text field \"Ad\""))) << qPrintable(list);
        ASSERT_TRUE(list.contains(QStringLiteral("\n2 button \"Kaydet\""))) << qPrintable(list);
        ASSERT_TRUE(list.contains(QStringLiteral("\n6 button \"B3\""))) << qPrintable(list);
    }
    QString act(int id, const QString& action, const QString& text = {}, bool submit = false,
                const QString& expected = {}) {
        return actOnWorker(actions, id, action, text, submit, expected);
    }

    AccessibleFixture fixture{{QStringLiteral("--many"), QStringLiteral("8")}};
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader{accessibility, assistant::tools::WindowReader::sleep};
    platform::X11DesktopApplications applications{platform::X11DesktopWindows::connect()};
    std::unique_ptr<platform::X11SyntheticKeyboard> keys =
        platform::X11SyntheticKeyboard::connect(core::systemScheduler());
    assistant::tools::ZiboKeyboard keyboard{*keys};
    platform::X11SyntheticPointer pointer;
    assistant::tools::ElementActions actions{reader, applications, keyboard, pointer,
                                             assistant::tools::WindowReader::sleep};
};

TEST_F(AtSpiActionsTest, SetTextWithSubmitFillsTheFieldAndFiresItsReturnHandler) {
    EXPECT_EQ(act(1, QStringLiteral("set_text"), QStringLiteral("Işık ğüş"), true, QStringLiteral("ad")),
              QStringLiteral("Typed into “Ad” and pressed Return. The field now reads “Işık ğüş”.") + kNote);
    EXPECT_TRUE(fixture.waitForLine(QStringLiteral("submitted:Işık ğüş")));

    // A second fill replaces the text rather than adding to it.
    EXPECT_EQ(act(1, QStringLiteral("set_text"), QStringLiteral("yeni"), true),
              QStringLiteral("Typed into “Ad” and pressed Return. The field now reads “yeni”.") + kNote);
    EXPECT_TRUE(fixture.waitForLine(QStringLiteral("submitted:yeni")));
}

TEST_F(AtSpiActionsTest, PressGoesThroughTheButtonsActionAndClickThroughThePointer) {
    EXPECT_EQ(act(2, QStringLiteral("press"), {}, false, QStringLiteral("Kaydet")),
              QStringLiteral("Pressed “Kaydet”.") + kNote);
    EXPECT_TRUE(fixture.waitForLine(QStringLiteral("clicked:Kaydet")));
    EXPECT_EQ(act(6, QStringLiteral("click"), {}, false, QStringLiteral("B3")),
              QStringLiteral("Clicked “B3”.") + kNote);
    EXPECT_TRUE(fixture.waitForLine(QStringLiteral("clicked:B3")));
    EXPECT_EQ(applications.frontmost(), fixture.pid());
}

}  // namespace
}  // namespace tavlo::test
