#include <gtest/gtest.h>

#include "assistant/tools/ZiboKeyboard.h"
#include "platform/memory/MemorySyntheticKeyboard.h"
#include "support/AwaitTask.h"

namespace tavlo::assistant::tools {
namespace {

using platform::KeyModifier;
using platform::KeyModifiers;
using Event = platform::MemorySyntheticKeyboard::Event;
using namespace std::chrono_literals;

TEST(ZiboKeyboard, NamesEightyKeys) {
    EXPECT_EQ(ZiboKeyboard::codes().size(), 80);
    for (auto it = ZiboKeyboard::codes().cbegin(); it != ZiboKeyboard::codes().cend(); ++it) {
        EXPECT_EQ(it.key(), it.key().toUpper());
    }
}

TEST(ZiboKeyboard, CombinationsReadModifiersAndExactlyOneKnownKey) {
    const KeyModifiers control = KeyModifier::Control;
    const struct {
        QStringList keys;
        std::optional<KeyCombination> expected;
    } cases[] = {
        {{QStringLiteral("cmd+shift+n")}, KeyCombination{0x6e, control | KeyModifier::Shift}},
        {{QStringLiteral("cmd"), QStringLiteral("n")}, KeyCombination{0x6e, control}},
        {{QStringLiteral("cmd+n")}, KeyCombination{0x6e, control}},
        {{QStringLiteral("  Return\t")}, KeyCombination{0xff0d, {}}},
        {{QStringLiteral("CTRL+ALT+DELETE")}, KeyCombination{0xffff, control | KeyModifier::Alt}},
        {{QStringLiteral("shift+=")}, KeyCombination{0x3d, KeyModifier::Shift}},
        {{QStringLiteral("⌘+c")}, KeyCombination{0x63, control}},
        {{QStringLiteral("f5")}, KeyCombination{0xffc2, {}}},
        {{QStringLiteral("cmd+cmd+a")}, KeyCombination{0x61, control}},
        {{QStringLiteral("option+opt+left")}, KeyCombination{0xff51, KeyModifier::Alt}},
        {{QStringLiteral("Backspace")}, KeyCombination{0xff08, {}}},
        {{QStringLiteral("Delete")}, KeyCombination{0xffff, {}}},
        {{QStringLiteral("Esc")}, KeyCombination{0xff1b, {}}},
        {{QStringLiteral("Escape")}, KeyCombination{0xff1b, {}}},
        {{QStringLiteral("ESCAPE")}, KeyCombination{0xff1b, {}}},
        {{QStringLiteral("`")}, KeyCombination{0x60, {}}},
        {{QStringLiteral("F12")}, KeyCombination{0xffc9, {}}},
        {{QStringLiteral("0")}, KeyCombination{0x30, {}}},
        {{QStringLiteral("cmd+a+b")}, std::nullopt},
        {{QStringLiteral("cmd")}, std::nullopt},
        {{QStringLiteral("hyper+n")}, std::nullopt},
        {{QStringLiteral("cmd+F13")}, std::nullopt},
        {{}, std::nullopt},
        {{QStringLiteral("++")}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZiboKeyboard::combination(c.keys), c.expected) << c.keys.join(QLatin1Char('|')).toStdString();
    }
}

class TypingTest : public ::testing::Test {
protected:
    platform::MemorySyntheticKeyboard memory;
    QList<std::chrono::milliseconds> pauses;
    ZiboKeyboard keyboard{memory, [this](std::chrono::milliseconds pause) { pauses.append(pause); }};
};

TEST_F(TypingTest, SendsPiecesOfSixteenUnitsAndPausesBetweenThem) {
    keyboard.type(QString(40, QLatin1Char('a')));
    EXPECT_EQ(memory.events(),
              (QList<Event>{Event::typed(QString(16, QLatin1Char('a'))), Event::typed(QString(16, QLatin1Char('a'))),
                            Event::typed(QString(8, QLatin1Char('a')))}));
    EXPECT_EQ(pauses, (QList<std::chrono::milliseconds>{12ms, 12ms}));
}

TEST_F(TypingTest, EmptyTextPostsNothingAndShortTextGoesOutAtOnce) {
    keyboard.type(QString());
    EXPECT_TRUE(memory.events().isEmpty());
    keyboard.type(QString(16, QLatin1Char('b')));
    EXPECT_EQ(memory.events(), QList<Event>{Event::typed(QString(16, QLatin1Char('b')))});
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(TypingTest, LineBreaksGoOutAsShiftReturnAndLoneCarriageReturnsAsText) {
    keyboard.type(QStringLiteral("a\nb\r\nc\rd"));
    EXPECT_EQ(
        memory.events(),
        (QList<Event>{Event::typed(QStringLiteral("a")), Event::pressed(platform::keys::Return, KeyModifier::Shift),
                      Event::typed(QStringLiteral("b")), Event::pressed(platform::keys::Return, KeyModifier::Shift),
                      Event::typed(QStringLiteral("c\rd"))}));
    EXPECT_EQ(pauses, (QList<std::chrono::milliseconds>{15ms, 15ms}));
}

TEST_F(TypingTest, NeverSplitsACharacterAndSendsALongOneAlone) {
    const QString family = QStringLiteral(u"👨‍👩‍👧‍👦");  // 11 UTF-16 units, one character
    keyboard.type(QStringLiteral("abcdefgh") + family);
    EXPECT_EQ(memory.events(), (QList<Event>{Event::typed(QStringLiteral("abcdefgh")), Event::typed(family)}));
    EXPECT_EQ(pauses, QList<std::chrono::milliseconds>{12ms});
}

TEST_F(TypingTest, SendsACharacterLongerThanAPieceAlone) {
    const QString longCharacter = QStringLiteral("x") + QString(17, QChar(0x0301));  // 18 units, one character
    keyboard.type(longCharacter + QStringLiteral("y"));
    EXPECT_EQ(memory.events(), (QList<Event>{Event::typed(longCharacter), Event::typed(QStringLiteral("y"))}));
    // The pause before the long character comes even with nothing to send.
    EXPECT_EQ(pauses, (QList<std::chrono::milliseconds>{12ms, 12ms}));
}

TEST_F(TypingTest, TypesInTheBackgroundAndPressesKeysAsAsked) {
    test::await(keyboard.typeInBackground(QStringLiteral("ğüşİ")));
    keyboard.key(platform::keys::A, KeyModifier::Control);
    EXPECT_EQ(memory.events(), (QList<Event>{Event::typed(QStringLiteral("ğüşİ")),
                                             Event::pressed(platform::keys::A, KeyModifier::Control)}));
}

}  // namespace
}  // namespace tavlo::assistant::tools
