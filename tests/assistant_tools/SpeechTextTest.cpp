#include <gtest/gtest.h>

#include "assistant/tools/ZiboSpeech.h"
#include "assistant_tools/Sentences.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/Text.h"
#include "server/ServerFixture.h"
#include "voice/VoicePreferences.h"

namespace tavlo::assistant {
namespace {

QList<int> lengths(const QStringList& chunks) {
    QList<int> result;
    for (const QString& chunk : chunks) result.append(core::graphemeCount(chunk));
    return result;
}

TEST(SpokenText, CleansForSpeech) {
    const QString link = core::localized("bağlantı");
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"[Belge](https://example.org/belge) hazır", "Belge hazır"},
        {"Bak: https://example.org/a?b=c bitti", "Bak: " + link + " bitti"},
        {"**kalın** _eğik_ `kod` # başlık > alıntı", "kalın eğik kod başlık alıntı"},
        {"Liste:\n- bir\n• iki\n  - üç", "Liste: bir. iki. üç"},
        {"Bekle...\nPeki... tamam", "Bekle. Peki. tamam"},
        {"Merhaba 👋🏽 dünya ❤️ © 2024 ™ 1️⃣", "Merhaba dünya © 2024 ™ 1⃣"},
        {"👨‍👩‍👧🎉", ""},
        {"**##** `>`", ""},
        {"  \n\n ", ""},
        {"\nMerhaba\n", "Merhaba"},
        {"Satır bir\n\nsatır iki!\n\nSon", "Satır bir. satır iki! Son"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZiboSpeech::spokenText(c.text), c.expected) << c.text.toStdString();
}

TEST(SpeechParts, ChunksWholeSentences) {
    const QString longSentence = [] {
        QStringList words;
        for (int i = 0; i < 200; ++i) words.append(QStringLiteral("kelimeler"));
        return words.join(' ') + '.';
    }();
    const struct {
        const char* name;
        QString text;
        QList<int> expected;
    } cases[] = {
        {"three short sentences", QStringList{sentence(100), sentence(100), sentence(100)}.join(' '), {302}},
        {"two of 200", sentence(200) + ' ' + sentence(200), {200, 200}},
        {"a long first sentence", sentence(800) + ' ' + sentence(100) + ' ' + sentence(100), {800, 201}},
        {"a sentence of 2000 characters with spaces", longSentence, {1499, 500}},
        {"one word of 2000 characters", QString(2000, QLatin1Char('x')), {1500}},
        {"no sentence end", QStringLiteral("merhaba"), {7}},
        {"Turkish letters count once", QString(318, QChar(0x0131)) + QStringLiteral("i\u0307."), {320}},
    };
    for (const auto& c : cases) EXPECT_EQ(lengths(ZiboSpeech::parts(c.text)), c.expected) << c.name;
}

TEST(SpeechParts, KeepTheTextInOrder) {
    const QString text = QStringList{sentence(300, 'a'), sentence(300, 'b'), sentence(300, 'c')}.join(' ');
    EXPECT_EQ(ZiboSpeech::parts(text),
              (QStringList{sentence(300, 'a'), sentence(300, 'b') + ' ' + sentence(300, 'c')}));
}

TEST(SpeechVoice, NaturalVoiceIsOnUnlessSwitchedOff) {
    const auto preferences = core::Preferences::inMemory();
    EXPECT_TRUE(ZiboSpeech::naturalVoiceEnabled(*preferences));
    preferences->set(voice::voicePreferences::naturalVoice.name, QStringLiteral("no"));
    EXPECT_TRUE(ZiboSpeech::naturalVoiceEnabled(*preferences));
    preferences->set(voice::voicePreferences::naturalVoice.name, false);
    EXPECT_FALSE(ZiboSpeech::naturalVoiceEnabled(*preferences));
}

TEST(SpeechVoice, BestVoiceByLanguagePrefixAndQuality) {
    using Voice = platform::SpeechSynthesizer::Voice;
    const QList<Voice> voices{{"uk", "en-GB", 0}, {"us", "en-US", 1}, {"ayse", "tr-TR", 0}, {"mehmet", "tr-TR", 0}};
    EXPECT_EQ(ZiboSpeech::bestVoice("en", voices), (Voice{"us", "en-US", 1}));
    EXPECT_EQ(ZiboSpeech::bestVoice("tr", voices), (Voice{"ayse", "tr-TR", 0}));
    EXPECT_EQ(ZiboSpeech::bestVoice("de", voices), std::nullopt);
}

TEST(SpeechVoice, LanguageOfTheTextElseTheApplications) {
    const struct {
        QString text;
        QString applicationLanguage;
        QString expected;
    } cases[] = {
        {"Bugün hava çok güzel, akşam yürüyüşe çıkmayı düşünüyorum.", "en", "tr"},
        {"The weather is lovely today, I think I will go for a walk this evening.", "tr", "en"},
        {"12345 678", "en", "en"},
        {"12345 678", "tr", "tr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZiboSpeech::voiceLanguage(c.text, c.applicationLanguage), c.expected) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace tavlo::assistant
