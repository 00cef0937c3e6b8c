#include <gtest/gtest.h>

#include <QJsonObject>

#include "assistant/tools/SpokenReplies.h"
#include "assistant/tools/ZiboSpeech.h"
#include "assistant_tools/Sentences.h"
#include "platform/memory/MemoryClipPlayer.h"
#include "platform/memory/MemorySpeechSynthesizer.h"
#include "server/MokuServerAPI.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerFixture.h"
#include "voice/VoicePreferences.h"

namespace tavlo::assistant {
namespace {

using namespace std::chrono_literals;
using test::RecordedRequest;
using test::Response;

// Sentences of 300 characters that make `chunks` chunks: one, then four to a chunk.
QString textOfChunks(int chunks) {
    QStringList sentences{sentence(300, 'a')};
    for (int chunk = 1; chunk < chunks; ++chunk) {
        const int count = chunk == chunks - 1 ? 1 : 4;
        for (int i = 0; i < count; ++i) sentences.append(sentence(300, QChar('b' + chunk)));
    }
    return sentences.join(' ');
}

// Spoken replies with the fake player and synthesizer; the loopback server
// plays the maker's speech endpoint.
class SpokenRepliesTest : public test::ServerTest {
protected:
    SpokenRepliesTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok-1"), origin());
        server.route("POST", "/api/ai/speech", [this](const RecordedRequest& request) {
            const int index = ++speechRequests;
            if (failing.contains(index)) return test::answer(500);
            return test::answer(200, "clip-" + QByteArray::number(index) + ":" +
                                         request.json().object().value("text").toString().left(1).toUtf8());
        });
    }
    ~SpokenRepliesTest() override {
        replies.stopSpeaking(true);
        // A dropped prefetch still runs to its end; it must not outlive the clock it was sent with.
        EXPECT_TRUE(QTest::qWaitFor([this] { return inFlight == 0; }, 5000));
    }

    // The real request, counted while it runs.
    QCoro::Task<QByteArray> request(QString path, QString method, std::optional<QJsonObject> json,
                                    core::CancellationToken token) {
        ++inFlight;
        try {
            QByteArray body = co_await api.request(std::move(path), std::move(method), std::move(json), std::nullopt,
                                                   std::move(token));
            --inFlight;
            co_return body;
        } catch (...) {
            --inFlight;
            throw;
        }
    }
    SpokenReplies::ServerRequest countedRequest() {
        return [this](QString path, QString method, std::optional<QJsonObject> json, core::CancellationToken token) {
            return request(std::move(path), std::move(method), std::move(json), std::move(token));
        };
    }

    void speak(const QString& text, const QString& name = QStringLiteral("first")) {
        replies.speak(text, [this, name] { completions.append(name); });
    }
    QStringList requestedTexts() const {
        QStringList texts;
        for (const auto& request : server.requests("POST", "/api/ai/speech"))
            texts.append(request.json().object().value("text").toString());
        return texts;
    }
    bool waitForClips(int count) {
        return QTest::qWaitFor([&] { return player.played().size() >= count && player.playing(); }, 5000);
    }
    // Lets the fake clock run through the pause before the computer's voice.
    bool waitForUtterance() {
        return QTest::qWaitFor(
            [&] {
                clock.advance(10ms);
                return synthesizer.speaking();
            },
            5000);
    }

    std::unique_ptr<core::Preferences> prefs = core::Preferences::inMemory();
    server::MokuWorkspaceAPI api{clock};
    platform::MemoryClipPlayer player;
    platform::MemorySpeechSynthesizer synthesizer;
    SpokenReplies replies{SpokenReplies::Environment{
        *prefs,
        clock,
        countedRequest(),
        player,
        synthesizer,
        [] { return QStringLiteral("en"); },
    }};
    QStringList completions;
    QSet<int> failing;
    int speechRequests = 0;
    int inFlight = 0;
};

TEST_F(SpokenRepliesTest, NothingToSayCompletesAtOnceAndStillStopsEarlierSpeech) {
    speak(textOfChunks(1));
    ASSERT_TRUE(waitForClips(1));
    for (const QString& text : {QString(), QStringLiteral("  \n "), QStringLiteral("🎉✨"), QStringLiteral("**`#`**")}) {
        completions.clear();
        speak(text, QStringLiteral("empty"));
        EXPECT_EQ(completions, QStringList{"empty"}) << text.toStdString();
    }
    EXPECT_FALSE(player.playing());
    QTest::qWait(50);
    EXPECT_EQ(speechRequests, 1);
    EXPECT_EQ(completions, QStringList{"empty"});
}

TEST_F(SpokenRepliesTest, NaturalVoicePlaysChunksInOrderFetchingOneAhead) {
    const QString text = textOfChunks(3);
    speak(text);
    ASSERT_TRUE(waitForClips(1));
    ASSERT_TRUE(server.waitForRequests(2));
    QTest::qWait(50);
    EXPECT_EQ(speechRequests, 2) << "only the next chunk is fetched while one plays";
    EXPECT_EQ(player.played(), QByteArrayList{"clip-1:A"});
    EXPECT_EQ(server.requests()[0].header("Authorization"), "Bearer tok-1");

    player.end(true);
    ASSERT_TRUE(waitForClips(2));
    player.end(true);
    ASSERT_TRUE(waitForClips(3));
    EXPECT_TRUE(completions.isEmpty());
    player.end(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completions.isEmpty(); }, 5000));

    EXPECT_EQ(requestedTexts(), ZiboSpeech::parts(text));
    EXPECT_EQ(player.played(), (QByteArrayList{"clip-1:A", "clip-2:C", "clip-3:D"}));
    EXPECT_EQ(completions, QStringList{"first"});
    EXPECT_TRUE(synthesizer.spoken().isEmpty());
}

TEST_F(SpokenRepliesTest, AFailedRequestIsRetriedOnce) {
    failing = {1};
    speak(textOfChunks(1));
    ASSERT_TRUE(waitForClips(1));
    EXPECT_EQ(player.played(), QByteArrayList{"clip-2:A"});
    player.end(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completions.isEmpty(); }, 5000));
    EXPECT_TRUE(synthesizer.spoken().isEmpty());
}

TEST_F(SpokenRepliesTest, TwoFailuresHandTheRestToTheComputersVoice) {
    const QStringList chunks = ZiboSpeech::parts(textOfChunks(5));
    ASSERT_EQ(chunks.size(), 5);
    // Requests: 1-4 fetch chunks 0-3 (one ahead), 5 retries chunk 3.
    failing = {4, 5};
    speak(textOfChunks(5));
    for (int clip = 1; clip <= 3; ++clip) {
        ASSERT_TRUE(waitForClips(clip));
        player.end(true);
    }
    ASSERT_TRUE(waitForUtterance());
    EXPECT_EQ(speechRequests, 5);
    EXPECT_EQ(synthesizer.spoken().size(), 1);
    EXPECT_EQ(synthesizer.spoken()[0].text, chunks.mid(3).join(' '));
    EXPECT_TRUE(completions.isEmpty());
    synthesizer.finish();
    EXPECT_EQ(completions, QStringList{"first"});
}

TEST_F(SpokenRepliesTest, ASpeechWhoseOwnerIsGoneEndsWithoutRetrying) {
    failing = {1, 2};
    auto owner = std::make_unique<SpokenReplies>(SpokenReplies::Environment{
        *prefs, clock, countedRequest(), player, synthesizer, [] { return QStringLiteral("tr"); }});
    owner->speak(QStringLiteral("Merhaba."), [this] { completions.append("gone"); });
    ASSERT_TRUE(server.waitForRequests(1));
    owner.reset();
    QTest::qWait(100);
    EXPECT_EQ(speechRequests, 1);
    EXPECT_TRUE(synthesizer.spoken().isEmpty());
    EXPECT_TRUE(completions.isEmpty());
}

TEST_F(SpokenRepliesTest, AClipThatDoesNotPlayHandsTheRestToTheComputersVoice) {
    const QString text = textOfChunks(2);
    const QStringList chunks = ZiboSpeech::parts(text);
    speak(text);
    ASSERT_TRUE(waitForClips(1));
    player.end(true);
    ASSERT_TRUE(waitForClips(2));
    player.end(false);
    ASSERT_TRUE(waitForUtterance());
    EXPECT_EQ(synthesizer.spoken()[0].text, chunks[1]);

    player.setStartable(false);
    speak(text, QStringLiteral("second"));
    ASSERT_TRUE(waitForUtterance());
    EXPECT_EQ(synthesizer.spoken().last().text, chunks.join(' '));
    synthesizer.finish();
    EXPECT_EQ(completions, QStringList{"second"});
}

TEST_F(SpokenRepliesTest, ANewSpeechStopsTheClipAndDropsTheOldCompletion) {
    speak(textOfChunks(2));
    ASSERT_TRUE(waitForClips(1));
    ASSERT_TRUE(server.waitForRequests(2));
    speak(QStringLiteral("Yeni cevap."), QStringLiteral("second"));
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.stops(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.played().size() == 2 && player.playing(); }, 5000));
    EXPECT_EQ(requestedTexts().last(), "Yeni cevap.");
    EXPECT_TRUE(player.played().last().endsWith(":Y"));
    player.end(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completions.isEmpty(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(completions, QStringList{"second"});
    EXPECT_EQ(player.played().size(), 2) << "the old speech's prefetched clip is dropped";
}

TEST_F(SpokenRepliesTest, WithTheNaturalVoiceOffTheComputerSpeaksTheWholeText) {
    prefs->set(voice::voicePreferences::naturalVoice.name, false);
    synthesizer.setVoices({{"en-1", "en-US", 0}, {"tr-1", "tr-TR", 0}});
    const QString turkish =
        QStringLiteral("**Bugün** hava çok güzel, akşam yürüyüşe çıkmayı düşünüyorum. ").repeated(150);
    ASSERT_GT(turkish.size(), 8000);
    speak(turkish);
    EXPECT_FALSE(synthesizer.speaking()) << "a short pause comes before the voice";
    clock.advance(50ms);
    ASSERT_TRUE(synthesizer.speaking());
    const auto utterance = synthesizer.spoken().last();
    EXPECT_EQ(utterance.text, ZiboSpeech::spokenText(turkish.left(SpokenReplies::kTextLimit)));
    EXPECT_EQ(utterance.voice, (platform::SpeechSynthesizer::Voice{"tr-1", "tr-TR", 0}));
    EXPECT_DOUBLE_EQ(utterance.rate, 0.96);
    EXPECT_DOUBLE_EQ(utterance.pitch, 1.04);
    EXPECT_EQ(speechRequests, 0);

    // The stopped utterance reports its end like a finish; only the new one completes.
    speak(QStringLiteral("Hello there, how are you doing today?"), QStringLiteral("second"));
    EXPECT_TRUE(completions.isEmpty());
    clock.advance(50ms);
    EXPECT_EQ(synthesizer.spoken().last().voice, (platform::SpeechSynthesizer::Voice{"en-1", "en-US", 0}));
    synthesizer.finish();
    EXPECT_EQ(completions, QStringList{"second"});
}

TEST_F(SpokenRepliesTest, WithoutAVoiceForTheLanguageTheEngineChoosesByLanguage) {
    prefs->set(voice::voicePreferences::naturalVoice.name, false);
    speak(QStringLiteral("Bugün hava çok güzel, akşam yürüyüşe çıkmayı düşünüyorum."));
    clock.advance(50ms);
    EXPECT_EQ(synthesizer.spoken().last().voice, std::nullopt);
    EXPECT_EQ(synthesizer.spoken().last().language, "tr-TR");
}

TEST_F(SpokenRepliesTest, StoppingWithTheCompletionDroppedNeverCompletes) {
    prefs->set(voice::voicePreferences::naturalVoice.name, false);
    speak(QStringLiteral("Merhaba."));
    clock.advance(50ms);
    replies.stopSpeaking(true);
    EXPECT_FALSE(synthesizer.speaking());
    synthesizer.finish();

    // Stopped before the pause ended: nothing is spoken at all.
    speak(QStringLiteral("Merhaba."), QStringLiteral("second"));
    replies.stopSpeaking(true);
    clock.advance(50ms);
    EXPECT_EQ(synthesizer.spoken().size(), 1);
    EXPECT_TRUE(completions.isEmpty());
}

}  // namespace
}  // namespace tavlo::assistant
