#include <gtest/gtest.h>

#include <QRegularExpression>

#include "voice/live/StopPhrases.h"
#include "voice/live/ZiboVoiceTaskContext.h"

namespace tavlo::voice::live {
namespace {

using Mode = ZiboVoiceTaskContext::Mode;

ZiboVoiceTaskContext context(Mode mode, std::optional<QString> target = std::nullopt,
                             std::optional<QString> text = std::nullopt, bool send = false) {
    ZiboVoiceTaskContext result;
    result.mode = mode;
    result.target = std::move(target);
    result.text = std::move(text);
    result.sendRequested = send;
    return result;
}

// One utterance in one state: the state it leads to.
TEST(TaskContextTest, UtterancesMoveTheDictationByThePhraseRules) {
    const QString notes = QStringLiteral("Notlar");
    const auto dictating = context(Mode::dictation, notes, QStringLiteral("Toplantı saat üçte"));
    const auto awaiting = context(Mode::awaitingDictation, notes, std::nullopt, true);
    struct Case {
        ZiboVoiceTaskContext before;
        QString utterance;
        ZiboVoiceTaskContext after;  // latestUtterance aside
    };
    const QList<Case> cases{
        {{}, "Dikteyi başlat", context(Mode::awaitingDictation, notes)},
        {{}, "dikte yazmak istiyorum", context(Mode::awaitingDictation, notes)},
        {{}, "Söyleyeceğim şeyi oraya yaz", context(Mode::awaitingDictation, notes)},
        {{}, "Oraya yazar mısın", context(Mode::awaitingDictation, notes)},
        {{}, "Bunu yazar mısın", {}},
        {{}, "Hava nasıl", {}},
        {awaiting, "Toplantı saat üçte", context(Mode::dictation, notes, "Toplantı saat üçte", true)},
        // Awaited words are taken as they are, even when they sound like a command.
        {awaiting, "gönder", context(Mode::dictation, notes, "gönder", true)},
        {awaiting, "  Dur.", context(Mode::dictation, notes, "  Dur.", true)},
        {dictating, "Gönder", context(Mode::dictation, notes, "Toplantı saat üçte", true)},
        {dictating, "ona gönder", context(Mode::dictation, notes, "Toplantı saat üçte", true)},
        {dictating, "söylediğimi hemen gönder", context(Mode::dictation, notes, "Toplantı saat üçte", true)},
        {dictating, "ona mesaj gönder lütfen", context(Mode::dictation, notes, "Toplantı saat üçte", true)},
        {dictating, "Lütfen gönder", dictating},
        {dictating, "Başka bir şey yaz", dictating},
        {dictating, "Dur", {}},
        {dictating, " vazgeç \n", {}},
        {awaiting, "Dikteyi bitir", {}},
        {awaiting, "yazmayı bırak", {}},
        {dictating, "İptal", {}},
        {dictating, "IPTAL", {}},
        {dictating, "Dur.", dictating},
    };
    for (const Case& c : cases) {
        ZiboVoiceTaskContext state = c.before;
        state.accept(c.utterance, notes);
        ZiboVoiceTaskContext expected = c.after;
        expected.latestUtterance = c.utterance;
        EXPECT_EQ(state, expected) << c.utterance.toStdString() << " from "
                                   << ZiboVoiceTaskContext::modeName(c.before.mode).toStdString();
    }
}

TEST(TaskContextTest, TheStopPhrasesMatchUnderEitherLowering) {
    for (const QString yes : {"dur", "DUR", "Vazgeç", " vazgeç ", "İptal", "IPTAL", "iptal", "Dikteyi Bitir",
                              "YAZMAYI BIRAK", "yazmayı bırak\n"})
        EXPECT_TRUE(isStopPhrase(yes)) << yes.toStdString();
    for (const QString no : {"dur.", "durun", "lütfen dur", "", "ıptal"})
        EXPECT_FALSE(isStopPhrase(no)) << no.toStdString();
}

TEST(TaskContextTest, BeginAndClearSetTheWholeRecord) {
    ZiboVoiceTaskContext state = context(Mode::dictation, "A", "metin", true);
    state.latestUtterance = "son";
    state.begin(QStringLiteral("Mesajlar"), false);
    ZiboVoiceTaskContext expected = context(Mode::awaitingDictation, "Mesajlar");
    expected.latestUtterance = "son";
    EXPECT_EQ(state, expected);
    state.clear();
    EXPECT_EQ(state, ZiboVoiceTaskContext());
    EXPECT_EQ(ZiboVoiceTaskContext::modeNamed("awaitingDictation"), Mode::awaitingDictation);
    EXPECT_EQ(ZiboVoiceTaskContext::modeNamed("Dictation"), std::nullopt);
}

TEST(TaskContextTest, TheGuidanceWritesTheStateAsJsonStrings) {
    ZiboVoiceTaskContext state = context(Mode::awaitingDictation, QStringLiteral("Not\"lar"));
    state.latestUtterance = QStringLiteral("a/b\\ ğ\n\x01");
    const QString guidance = state.guidance();
    EXPECT_TRUE(guidance.startsWith(
        "Application-managed task state (authoritative, session-only): mode=awaitingDictation, "
        "target=\"Not\\\"lar\", verbatimText=\"\", sendAuthorized=false. "
        "Latest spoken request=\"a\\/b\\\\ ğ\\n\\u0001\". In awaitingDictation ask only what to write."))
        << guidance.toStdString();
    EXPECT_TRUE(guidance.endsWith("not evidence of current screen contents."));
    EXPECT_TRUE(ZiboVoiceTaskContext().guidance().contains("target=\"unspecified\""));
}

TEST(TaskContextTest, ItemIdsAreCtxAndTwentyFourUpperCaseHexDigits) {
    const QString id = ZiboVoiceTaskContext::itemID();
    EXPECT_TRUE(QRegularExpression("^ctx[0-9A-F]{24}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(id, ZiboVoiceTaskContext::itemID());
}

}  // namespace
}  // namespace tavlo::voice::live
