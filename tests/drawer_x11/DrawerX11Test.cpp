#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "drawer/DrawerFakes.h"
#include "drawer/QtDrawerWatches.h"
#include "launcher/StoreFixture.h"
#include "platform/linux/X11GlobalHotKey.h"
#include "platform/linux/X11PointerWatch.h"
#include "support/XTestClient.h"

namespace tavlo::drawer {
namespace {

using platform::HotKeyCombination;

constexpr xcb_keysym_t controlKey = 0xffe3;
constexpr xcb_keysym_t altKey = 0xffe9;
constexpr xcb_keysym_t spaceKey = 0x0020;

// Another X client: it types and clicks through XTest and can hold a key grab of its own.
class OtherClient : public tavlo::test::XTestClient {
public:
    void pressControlAltSpace() {
        const xcb_keycode_t keys[] = {keycode(controlKey), keycode(altKey), keycode(spaceKey)};
        for (const xcb_keycode_t key : keys) pressKey(key);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) releaseKey(*key);
    }
    // Holds Ctrl+Alt+Space itself, as a desktop shortcut of another program would.
    bool grabControlAltSpace() {
        const auto cookie = xcb_grab_key_checked(connection(), 1, root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                                 keycode(spaceKey), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(connection(), cookie);
        std::free(error);
        return error == nullptr;
    }
    void clickAt(int x, int y, quint8 button) {
        fake(XCB_MOTION_NOTIFY, 0, x, y);
        fake(XCB_BUTTON_PRESS, button, 0, 0);
        fake(XCB_BUTTON_RELEASE, button, 0, 0);
    }
};

// Counts the Escape presses that reach it.
class EscapeCounter : public QWidget {
public:
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) ++escapes;
        QWidget::keyPressEvent(event);
    }
};

// The controller over recording neighbours and the desktop's real hot key, pointer and events.
class DrawerX11Test : public launcher::StoreFixture {
protected:
    CallLog log;
    std::unique_ptr<core::Preferences> defaults = core::Preferences::inMemory();
    core::NotificationBus bus;
    onboarding::MokuOnboardingGate gate{*defaults, bus};
    RecordingVoice voice{log};
    RecordingIsland island{log};
    RecordingAura aura{log};
    RecordingReadyServices ready{log};
    platform::X11PointerWatch pointer;
    QtDrawerWatches watches{pointer, *defaults};
    platform::X11GlobalHotKey hotKey;
    DrawerController controller{DrawerServices{
        *defaults, gate, voice, island, aura, ready, watches, hotKey,
        [](QPointer<DrawerController>, QPointer<launcher::Store>) -> LocalCommandHandler { return {}; }}};
    std::unique_ptr<launcher::Store> store = makeStore();
    OtherClient other;

    void startReady() {
        ASSERT_TRUE(other.ok());
        gate.complete();
        controller.start(*store, {});
        log.take();
    }
    int count(const QString& call) const { return int(log.calls.count(call)); }
};

TEST_F(DrawerX11Test, TheHotKeyTogglesTheIslandFromAnyProgram) {
    startReady();
    ASSERT_FALSE(controller.shortcutError());
    other.pressControlAltSpace();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("island.toggle:keys")) == 1; }, 10000));
    other.pressControlAltSpace();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("island.toggle:keys")) == 2; }, 10000));

    // Off lets the key go: another program can take it now.
    defaults->set(QStringLiteral("drawerShortcut"), qint64(2));
    EXPECT_TRUE(other.grabControlAltSpace());
}

TEST_F(DrawerX11Test, AKeyHeldByAnotherProgramIsAShortcutError) {
    ASSERT_TRUE(other.grabControlAltSpace());
    startReady();
    EXPECT_TRUE(controller.shortcutError());

    // Super+Shift+Space is free.
    defaults->set(QStringLiteral("drawerShortcut"), qint64(1));
    EXPECT_FALSE(controller.shortcutError());
    other.pressControlAltSpace();
    QTest::qWait(200);
    EXPECT_EQ(count(QStringLiteral("island.toggle:keys")), 0) << "the other program's key is not ours";
}

TEST_F(DrawerX11Test, ClicksInOtherProgramsDismissTheVoiceFeedback) {
    startReady();
    voice.session = true;
    other.clickAt(900, 700, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("aura.end")) == 1; }, 10000));
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("voice.cancel"), QStringLiteral("voice.endWindowRecording"),
                                       QStringLiteral("voice.dismissReplyBubble"), QStringLiteral("aura.end")}));

    other.clickAt(910, 700, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("aura.end")) == 1; }, 10000)) << "right button";
    log.take();

    other.clickAt(910, 700, 2);
    controller.setAuxiliaryPresented(true);
    other.clickAt(920, 700, 1);
    QTest::qWait(300);
    EXPECT_TRUE(log.take().isEmpty()) << "the middle button, and clicks while a chooser is up, change nothing";
}

TEST_F(DrawerX11Test, AClickInThisProgramsWindowIsSeenOnceByTheLocalRules) {
    startReady();
    EscapeCounter window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.setGeometry(100, 100, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
    const QPoint middle = window.mapToGlobal(window.rect().center());
    other.clickAt(middle.x(), middle.y(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("aura.end")) >= 1; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(count(QStringLiteral("aura.end")), 1) << "the desktop's report of the same press counts for nothing";

    // As the island's panel the same window takes clicks without dismissing anything:
    // so the press above was the local rules' alone.
    island.panel = window.windowHandle();
    log.take();
    other.clickAt(middle.x(), middle.y(), 1);
    QTest::qWait(300);
    EXPECT_TRUE(log.take().isEmpty());
    island.panel = nullptr;

    // Escape is swallowed only during a voice session.
    window.activateWindow();
    window.setFocus();
    log.take();
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(window.escapes, 1);
    EXPECT_TRUE(log.take().isEmpty());
    voice.session = true;
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(log.take(), QStringList{QStringLiteral("voice.cancel")});
    EXPECT_EQ(window.escapes, 1) << "the key did not reach the focused view";
}

}  // namespace
}  // namespace tavlo::drawer
