#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QSignalSpy>
#include <cstdlib>

#include "platform/linux/X11EscapeKey.h"
#include "voice/HubFixture.h"

namespace tavlo::test {
namespace {

// Another X client typing through XTest.
class Typist {
public:
    Typist() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~Typist() { xcb_disconnect(connection_); }
    bool ok() const { return xcb_connection_has_error(connection_) == 0; }

    // The first key code whose symbols include `symbol`.
    quint8 codeOf(xcb_keysym_t symbol) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
        quint8 found = 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int i = 0; i < count * mapping->keysyms_per_keycode && found == 0; ++i) {
            if (symbols[i] == symbol) found = quint8(setup->min_keycode + i / mapping->keysyms_per_keycode);
        }
        std::free(mapping);
        return found;
    }
    void tap(quint8 code) {
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
};

constexpr xcb_keysym_t escape = 0xff1b;
constexpr xcb_keysym_t letterA = 0x61;

TEST(X11EscapeKey, ReportsEscapeFromAnotherClientOnceStarted) {
    Typist typist;
    ASSERT_TRUE(typist.ok());
    const quint8 escapeCode = typist.codeOf(escape);
    ASSERT_NE(escapeCode, 0);
    platform::X11EscapeKey key;
    QSignalSpy presses(&key, &platform::EscapeKey::pressed);
    typist.tap(escapeCode);
    QTest::qWait(200);
    EXPECT_TRUE(presses.isEmpty()) << "nothing before start";

    key.start();
    typist.tap(typist.codeOf(letterA));
    typist.tap(escapeCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count() == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(presses.count(), 1) << "the other key and the master device's copy count for nothing";
}

class EscapeHubTest : public HubTest {};

TEST_F(EscapeHubTest, EscapeInAnotherProgramEndsAHandsFreeSession) {
    Typist typist;
    ASSERT_TRUE(typist.ok());
    platform::X11EscapeKey key;
    QSignalSpy presses(&key, &platform::EscapeKey::pressed);
    voice::MokuVoice realHub(voice::MokuVoiceEnvironment{clock, clock, *preferences, api, [] { return true; },
                                                         assistant, neighbours, sleepAndLock, key, recorders,
                                                         temporary.filePath("history"), temporary.filePath("tmp")});
    realHub.toggleSession();
    ASSERT_TRUE(realHub.sessionActive());
    typist.tap(typist.codeOf(escape));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !realHub.sessionActive(); }, 10000));
    EXPECT_EQ(realHub.phase(), voice::MokuVoice::Phase::idle);
    EXPECT_TRUE(recordingFolders().isEmpty());

    ASSERT_TRUE(realHub.submitText("soru"));
    typist.tap(typist.codeOf(escape));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count() == 2; }, 10000));
    EXPECT_EQ(realHub.phase(), voice::MokuVoice::Phase::thinking) << "no session, nothing to end";
}

}  // namespace
}  // namespace tavlo::test
