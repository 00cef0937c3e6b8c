#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QTest>

#include "core/Clock.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::platform {
namespace {

class X11SyntheticKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
        keyboard = X11SyntheticKeyboard::connect(core::systemScheduler());
        ASSERT_TRUE(keyboard);
        ASSERT_TRUE(fixture.waitUntilReady());
        ASSERT_TRUE(fixture.activate(windows));
    }

    X11DesktopWindows windows;
    std::unique_ptr<X11SyntheticKeyboard> keyboard;
    test::InputFixtureProcess fixture{QStringLiteral(TAVLO_INPUT_FIXTURE), QStringLiteral("Klavye"),
                                      QRect(100, 100, 420, 300), QColor(0xf0, 0xe0, 0xc0)};
};

// Characters outside the US layout go through borrowed keycodes; each arrives as itself.
TEST_F(X11SyntheticKeyboardTest, TypesTurkishTextAndEmojiExactlyAndPressesKeysWithTheirModifiers) {
    keyboard->type(QStringLiteral("Işık ğüş 😀 İÇÖ ~"));
    keyboard->press(keys::Return, KeyModifier::Shift);
    keyboard->type(QStringLiteral("x"));
    const QString expected = QStringLiteral("Işık ğüş 😀 İÇÖ ~") + QChar::LineSeparator + QStringLiteral("x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == expected; }, 5000)) << fixture.text().toStdString();
    EXPECT_EQ(fixture.returns(), QList<int>{int(Qt::ShiftModifier)});

    // Select-all with Control, then Backspace: the field empties.
    keyboard->press(keys::A, KeyModifier::Control);
    keyboard->press(keys::BackSpace, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text().isEmpty(); }, 5000)) << fixture.text().toStdString();
}

// More distinct characters than there are spare keycodes: borrowed codes are
// mapped again, and nothing arrives garbled.
TEST_F(X11SyntheticKeyboardTest, ReusesSpareKeycodesWithoutGarblingLongForeignText) {
    QString text;
    for (char32_t c = U'α'; c <= U'ω'; ++c) text += QString::fromUcs4(&c, 1);
    for (char32_t c = U'а'; c <= U'я'; ++c) text += QString::fromUcs4(&c, 1);
    keyboard->type(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == text; }, 10000)) << fixture.text().toStdString();
}

}  // namespace
}  // namespace tavlo::platform
