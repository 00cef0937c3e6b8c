#include <sys/stat.h>

#include <QCheckBox>

#include "ui/kit/SettingsToggle.h"
#include "voice/HubFixture.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoiceSettings.h"
#include "voice/VoicePreferences.h"

namespace tavlo::test {
namespace {

using voice::MokuVoice;
using Phase = voice::MokuVoice::Phase;
using std::chrono::milliseconds;
using std::chrono::seconds;

const QString unheard = QStringLiteral("Sesini duyamadım. Mikrofonu açıp biraz daha uzun konuşabilirsin.");

class HubRecordingTest : public HubTest {
protected:
    void answerTranscription(const QString& text) {
        server.route("POST", "/api/ai/transcription", Response::json(200, QJsonObject{{"text", text}}));
    }
    int transcriptions() const { return int(server.requests("POST", "/api/ai/transcription").size()); }
    // Levels: loud (-20 dB) during the given spans of recorder time, quiet (-60 dB) otherwise.
    static std::function<float(double)> loudDuring(QList<std::pair<double, double>> spans) {
        return [spans](double t) {
            for (const auto& [from, to] : spans) {
                if (t >= from && t < to) return -20.0f;
            }
            return -60.0f;
        };
    }
};

TEST_F(HubRecordingTest, AComposerMessageIsRecordedPrivatelyAndSent) {
    answerTranscription("yarın hava nasıl");
    hub->beginMessageRecording();
    ASSERT_EQ(hub->phase(), Phase::listening);
    EXPECT_TRUE(hub->composerRecording());
    EXPECT_EQ(hub->message(), "Dinliyorum…");
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString folder = temporary.filePath("tmp/" + recordingFolders().first());
    EXPECT_TRUE(recordingFolders().first().startsWith("moku-voice-"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(folder + "/speech.m4a").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    clock.advance(seconds(2));
    EXPECT_GT(hub->inputLevel(), 0.7);
    EXPECT_NEAR(hub->recordingSeconds(), 2.0, 0.11);
    hub->sendMessageRecording();
    EXPECT_TRUE(recordingFolders().isEmpty()) << "the folder goes at once";
    EXPECT_EQ(hub->phase(), Phase::transcribing);
    EXPECT_EQ(hub->message(), "Bir düşüneyim…");
    EXPECT_EQ(hub->inputLevel(), 0);
    ASSERT_TRUE(waitFor([&] { return !assistant.runs.isEmpty(); }));
    EXPECT_EQ(server.requests().first().body, "m4a-audio");
    EXPECT_EQ(assistant.runs[0].text, "yarın hava nasıl");
    EXPECT_TRUE(assistant.runs[0].voice);
    EXPECT_EQ(texts(), QStringList{"yarın hava nasıl"});
    EXPECT_TRUE(hub->messages().first().isUser);
    EXPECT_EQ(storedTimes().size(), 1);

    assistant.runs[0].completion("Güneşli.");
    EXPECT_EQ(assistant.spoken, QStringList{"Güneşli."}) << "a spoken request hears its answer once";
}

TEST_F(HubRecordingTest, TooShortOrTooQuietRecordingsAreNotSent) {
    hub->beginMessageRecording();
    clock.advance(milliseconds(500));
    hub->sendMessageRecording();
    EXPECT_EQ(hub->message(), unheard);

    recorders.level = [](double) { return -51.0f; };  // a peak of -48 dB
    hub->beginMessageRecording();
    clock.advance(seconds(2));
    hub->sendMessageRecording();
    EXPECT_EQ(hub->message(), unheard);
    EXPECT_EQ(transcriptions(), 0);
    EXPECT_TRUE(recordingFolders().isEmpty());
    EXPECT_FALSE(preferences->contains(MokuVoice::requestTimes.name));
}

TEST_F(HubRecordingTest, TheLimitStopsAComposerMessageIntoTheDraft) {
    answerTranscription("taslak metin");
    hub->beginMessageRecording();
    clock.advance(seconds(25));
    EXPECT_EQ(hub->phase(), Phase::transcribing);
    ASSERT_TRUE(waitFor([&] { return hub->phase() == Phase::idle; }));
    EXPECT_EQ(hub->draft(), "taslak metin");
    EXPECT_EQ(hub->transcript(), "taslak metin");
    EXPECT_FALSE(hub->message());
    EXPECT_TRUE(hub->messages().isEmpty());
    EXPECT_TRUE(assistant.runs.isEmpty());
}

TEST_F(HubRecordingTest, TheLimitSendsASessionRecording) {
    answerTranscription("uzun konuşma");
    hub->toggleSession();
    ASSERT_TRUE(hub->sessionActive());
    clock.advance(seconds(25));
    EXPECT_EQ(hub->phase(), Phase::transcribing);
    ASSERT_TRUE(waitFor([&] { return !assistant.runs.isEmpty(); }));
    EXPECT_TRUE(assistant.runs[0].voice);
}

TEST_F(HubRecordingTest, ASessionSendsAfterThreeLoudReadingsAndAPause) {
    answerTranscription("merhaba");
    // Two loud readings, then quiet: never sent.
    recorders.level = loudDuring({{0.05, 0.25}});
    hub->toggleSession();
    clock.advance(seconds(5));
    EXPECT_EQ(hub->phase(), Phase::listening);
    EXPECT_EQ(transcriptions(), 0);
    hub->cancel();

    recorders.level = loudDuring({{0.05, 0.35}});
    hub->toggleSession();
    clock.advance(milliseconds(1500));
    EXPECT_EQ(hub->phase(), Phase::listening) << "1.2 s of quiet is not yet a pause";
    clock.advance(milliseconds(200));
    EXPECT_EQ(hub->phase(), Phase::transcribing);
    ASSERT_TRUE(waitFor([&] { return !assistant.runs.isEmpty(); }));

    // The answer is spoken and listening resumes when speech ends.
    assistant.runs[0].completion("Merhaba!");
    EXPECT_EQ(assistant.spoken, QStringList{"Merhaba!"});
    ASSERT_TRUE(assistant.speechEnd);
    assistant.speechEnd();
    EXPECT_EQ(hub->phase(), Phase::listening);
    EXPECT_TRUE(hub->sessionActive());
    EXPECT_EQ(recorders.paths.size(), 3);
}

TEST_F(HubRecordingTest, AnUnusableSessionRecordingListensAgainAndSilenceEndsTheSession) {
    recorders.level = loudDuring({{0.05, 0.35}});
    recorders.content.reset();
    hub->toggleSession();
    // The pause ends the utterance at 1.6 s; the next recording has no reading yet.
    clock.advance(milliseconds(1650));
    EXPECT_EQ(hub->phase(), Phase::listening) << "an unreadable file is not sent, listening resumes";
    EXPECT_EQ(recorders.paths.size(), 2);
    EXPECT_EQ(transcriptions(), 0);

    recorders.level = [](double) { return -60.0f; };
    clock.advance(seconds(117));
    EXPECT_TRUE(hub->sessionActive());
    clock.advance(seconds(2));
    EXPECT_FALSE(hub->sessionActive());
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_TRUE(recordingFolders().isEmpty());
}

TEST_F(HubRecordingTest, TheHourlyCapRefusesTheSendAndEndsTheSession) {
    QList<double> times;
    for (int i = 0; i < 30; ++i) times.append(nowSeconds() - 10);
    storeTimes(times);
    hub->beginMessageRecording();
    EXPECT_EQ(hub->message(), "Bu saat için 30 konuşma isteği sınırına ulaştın.") << "checked before recording";

    storeTimes({});
    recorders.level = loudDuring({{0.05, 0.35}});
    hub->toggleSession();
    ASSERT_TRUE(hub->sessionActive());
    storeTimes(times);
    clock.advance(milliseconds(1700));
    EXPECT_FALSE(hub->sessionActive());
    EXPECT_EQ(hub->message(), "Bu saat için 30 konuşma isteği sınırına ulaştın.");
    EXPECT_EQ(storedTimes().size(), 30);
    EXPECT_EQ(transcriptions(), 0);
}

TEST_F(HubRecordingTest, CancelDuringTranscriptionDropsTheResult) {
    server.route("POST", "/api/ai/transcription",
                 delayed(milliseconds(300), Response::json(200, QJsonObject{{"text", "geç"}})));
    hub->beginMessageRecording();
    clock.advance(seconds(2));
    hub->sendMessageRecording();
    ASSERT_EQ(hub->phase(), Phase::transcribing);
    hub->cancel();
    QTest::qWait(600);
    EXPECT_TRUE(hub->messages().isEmpty());
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_TRUE(assistant.runs.isEmpty());
}

TEST_F(HubRecordingTest, DiscardRemovesTheRecordingAndTheFolder) {
    hub->beginMessageRecording();
    ASSERT_EQ(recordingFolders().size(), 1);
    hub->discardMessageRecording();
    EXPECT_TRUE(recordingFolders().isEmpty());
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_FALSE(hub->composerRecording());
}

TEST_F(HubRecordingTest, RecorderFailuresAndRefusalsShowTheirTexts) {
    recorders.failing = true;
    hub->beginMessageRecording();
    EXPECT_EQ(hub->message(), "Mikrofon başlatılamadı. Giriş aygıtını kontrol et.");
    EXPECT_TRUE(recordingFolders().isEmpty());

    recorders.failing = false;
    hub->toggleSession();
    recorders.last->breakOff();
    QCoreApplication::processEvents();
    EXPECT_EQ(hub->message(), "Ses kaydı tamamlanamadı. Yeniden deneyebilirsin.");
    EXPECT_FALSE(hub->sessionActive());
    EXPECT_TRUE(recordingFolders().isEmpty());

    neighbours.meetingRecording = true;
    hub->toggleSession();
    EXPECT_EQ(hub->message(), "Toplantı kaydı açıkken sesli komut kullanılamaz. Önce toplantıyı bitir.");
    neighbours.meetingRecording = false;

    signedIn = false;
    hub->beginMessageRecording();
    EXPECT_EQ(hub->message(), server::MokuVoiceError::missingKey().errorDescription());

    signedIn = true;
    preferences->set(voice::voicePreferences::enabled.name, false);
    hub->cancel();
    hub->toggleSession();
    EXPECT_EQ(hub->phase(), Phase::idle) << "voice switched off";
    EXPECT_EQ(recorders.paths.size(), 1);
}

TEST_F(HubRecordingTest, TranscriptionFailuresEndTheSessionWithTheirText) {
    server.route("POST", "/api/ai/transcription", answer(500));
    recorders.level = loudDuring({{0.05, 0.35}});
    hub->toggleSession();
    clock.advance(milliseconds(1700));
    ASSERT_TRUE(waitFor([&] { return hub->phase() == Phase::reply; }));
    EXPECT_FALSE(hub->sessionActive());
    EXPECT_EQ(hub->message(), server::MokuVoiceError::http(500).errorDescription());
}

TEST_F(HubRecordingTest, SwitchingVoiceOffInTheSettingsStopsASpokenRequest) {
    voice::MokuTaskTimer timer(*preferences);
    voice::MokuVoiceSettings settings(*preferences, timer,
                                      {[&] { return hub->isVoiceRequest(); }, [&] { hub->cancel(); }});
    hub->beginMessageRecording();
    ASSERT_EQ(hub->phase(), Phase::listening);
    settings.voiceToggle()->flip();
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_TRUE(recordingFolders().isEmpty());
    hub->beginMessageRecording();
    EXPECT_EQ(hub->phase(), Phase::idle) << "voice is off";
}

TEST_F(HubRecordingTest, TheLevelMapping) {
    EXPECT_EQ(MokuVoice::normalizedInputLevel(-55.0f), 0.0);
    EXPECT_EQ(MokuVoice::normalizedInputLevel(-80.0f), 0.0);
    EXPECT_EQ(MokuVoice::normalizedInputLevel(-12.0f), 1.0);
    EXPECT_DOUBLE_EQ(MokuVoice::normalizedInputLevel(-33.5f), 0.5);
    EXPECT_EQ(MokuVoice::normalizedInputLevel(-std::numeric_limits<float>::infinity()), 0.0);
    EXPECT_EQ(MokuVoice::normalizedInputLevel(std::numeric_limits<float>::quiet_NaN()), 0.0);
}

}  // namespace
}  // namespace tavlo::test
