#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <csignal>

#include "core/Clock.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"
#include "support/BuildPaths.h"
#include "support/GtkWindowProcess.h"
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
    test::InputFixtureProcess fixture{QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Klavye"),
                                      QRect(100, 100, 420, 300), QColor(0xf0, 0xe0, 0xc0)};
};

// More distinct characters than there are spare keycodes.
QString cyrillicAlphabet() {
    QString text;
    for (char32_t c = U'а'; c <= U'я'; ++c) text += QString::fromUcs4(&c, 1);
    return text;
}

// Types `text` on a worker while the program `pid` is stopped for two
// seconds, longer than the keyboard's own rests; true when the typing ended
// only after the program went on.
bool typeWhileStopped(X11SyntheticKeyboard& keyboard, qint64 pid, const QString& text) {
    if (::kill(pid_t(pid), SIGSTOP) != 0) return false;
    std::unique_ptr<QThread> typing(QThread::create([&] { keyboard.type(text); }));
    typing->start();
    QTest::qWait(2000);
    // Typing returns only once the program has read its keys.
    const bool returnedEarly = typing->isFinished();
    ::kill(pid_t(pid), SIGCONT);
    return typing->wait(15000) && !returnedEarly;
}

// Characters outside the US layout go through borrowed keycodes; each arrives as itself.
TEST_F(X11SyntheticKeyboardTest, TypesTurkishTextAndEmojiExactlyAndPressesKeysWithTheirModifiers) {
    keyboard->type(QStringLiteral("Işık ğüş 😀 İÇÖ ~"));
    keyboard->press(keys::Return, KeyModifier::Shift);
    keyboard->type(QStringLiteral("x"));
    const QString expected = QStringLiteral("Işık ğüş 😀 İÇÖ ~") + QChar::LineSeparator + QStringLiteral("x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == expected; }, 20000)) << fixture.text().toStdString();
    EXPECT_EQ(fixture.returns(), QList<int>{int(Qt::ShiftModifier)});

    // Select-all with Control, then Backspace: the field empties.
    keyboard->press(keys::A, KeyModifier::Control);
    keyboard->press(keys::BackSpace, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text().isEmpty(); }, 20000)) << fixture.text().toStdString();
}

// More distinct characters than there are spare keycodes: borrowed codes are
// mapped again, and nothing arrives garbled.
TEST_F(X11SyntheticKeyboardTest, ReusesSpareKeycodesWithoutGarblingLongForeignText) {
    QString text;
    for (char32_t c = U'α'; c <= U'ω'; ++c) text += QString::fromUcs4(&c, 1);
    text += cyrillicAlphabet();
    keyboard->type(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == text; }, 10000)) << fixture.text().toStdString();
}

// A program too busy to read its queue for a while still reads each
// character as itself: the keycodes borrowed for them keep their symbols
// while it catches up.
TEST_F(X11SyntheticKeyboardTest, AProgramThatReadsItsKeysLateStillGetsEachCharacter) {
    EXPECT_TRUE(typeWhileStopped(*keyboard, fixture.processId(), QStringLiteral("ığüş")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == u"ığüş"; }, 20000)) << fixture.text().toStdString();
}

// A code makes another character only once the program has read the keys sent with it.
TEST_F(X11SyntheticKeyboardTest, ReusedKeycodesWaitForAProgramThatReadsItsKeysLate) {
    const QString text = cyrillicAlphabet();
    EXPECT_TRUE(typeWhileStopped(*keyboard, fixture.processId(), text));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == text; }, 10000)) << fixture.text().toStdString();
}

// Gives every keycode that makes `symbol` no symbol, as loading a new layout does.
void unmapSymbol(xcb_keysym_t symbol) {
    xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
    const xcb_setup_t* setup = xcb_get_setup(xcb);
    const XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(xcb, xcb_get_keyboard_mapping(xcb, setup->min_keycode, 1), nullptr));
    const std::vector<xcb_keysym_t> none(mapping ? mapping->keysyms_per_keycode : 0, 0);
    for (const xcb_keycode_t code : keycodesTyping(xcb, symbol)) {
        xcb_change_keyboard_mapping(xcb, 1, code, uint8_t(none.size()), none.data());
    }
    waitForServer(xcb);
    xcb_disconnect(xcb);
}

// A character whose borrowed keycode lost its symbol to a new layout is
// mapped again rather than pressed as nothing.
TEST_F(X11SyntheticKeyboardTest, ABorrowedCharacterStillTypesAfterTheLayoutIsReloaded) {
    keyboard->type(QStringLiteral("ğ"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.text() == u"ğ"; }, 20000)) << fixture.text().toStdString();
    unmapSymbol(0x2bb);  // gbreve
    keyboard->type(QStringLiteral("ğ"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == u"ğğ"; }, 20000)) << fixture.text().toStdString();
}

// A line feed, alone or after a carriage return, breaks the line with Shift+Return and never submits.
TEST_F(X11SyntheticKeyboardTest, TypesLineBreaksAsShiftReturn) {
    keyboard->type(QStringLiteral("a\r\nb\nc"));
    const QString expected =
        QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b") + QChar::LineSeparator + QStringLiteral("c");
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == expected; }, 20000)) << fixture.text().toStdString();
    EXPECT_EQ(fixture.returns(), (QList<int>{int(Qt::ShiftModifier), int(Qt::ShiftModifier)}));
}

// Typing into another toolkit's field: control characters are text, never
// the keys that submit (Return), move on (Tab), cancel (Escape) or delete
// (BackSpace); and a modifier the user still holds does not turn letters into shortcuts.
class X11SyntheticKeyboardGtkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
        keyboard = X11SyntheticKeyboard::connect(core::systemScheduler());
        ASSERT_TRUE(keyboard);
        ASSERT_TRUE(gtk.waitUntilReady());
        ASSERT_TRUE(gtk.activate(windows));
        ASSERT_TRUE(QTest::qWaitFor([&] { return gtk.focus() == u"entry"; }, 20000));
    }

    X11DesktopWindows windows;
    std::unique_ptr<X11SyntheticKeyboard> keyboard;
    test::GtkWindowProcess gtk{3, QStringLiteral("tavlo-gtk-entry"), QStringLiteral("GTK alanı")};
};

TEST_F(X11SyntheticKeyboardGtkTest, ControlCharactersAreNeverPressedAsKeys) {
    keyboard->type(
        QStringLiteral("ab\rc\td\x1b"
                       "e\bf"));
    keyboard->type(QStringLiteral("ğ"));  // a last character to know the earlier ones have arrived
    EXPECT_TRUE(QTest::qWaitFor([&] { return gtk.text().endsWith(u'ğ'); }, 20000)) << gtk.text().toStdString();
    EXPECT_EQ(gtk.text(), QStringLiteral("abcdefğ"));
    EXPECT_EQ(gtk.activations(), 0);
    EXPECT_EQ(gtk.focus(), QStringLiteral("entry"));
}

TEST_F(X11SyntheticKeyboardGtkTest, AHeldControlKeyDoesNotModifyTypedText) {
    // The user's Control, still down right after the hot key.
    QProcess hold;
    hold.start(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Control_L")});
    ASSERT_TRUE(hold.waitForFinished(10000));
    ASSERT_EQ(hold.exitCode(), 0);
    keyboard->type(QStringLiteral("xyza"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gtk.text() == u"xyza"; }, 20000)) << gtk.text().toStdString();
}

TEST_F(X11SyntheticKeyboardGtkTest, ReusedKeycodesWaitForAProgramThatReadsItsKeysLate) {
    const QString text = cyrillicAlphabet();
    EXPECT_TRUE(typeWhileStopped(*keyboard, gtk.processId(), text));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gtk.text() == text; }, 10000)) << gtk.text().toStdString();
}

}  // namespace
}  // namespace tavlo::platform
