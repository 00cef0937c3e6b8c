#include <QProcess>
#include <QScopeGuard>
#include <cmath>
#include <memory>
#include <vector>

#include "app/PulseMicrophone.h"
#include "meetings/AudioDecoding.h"
#include "meetings/AudioFileProbe.h"
#include "meetings/MeetingFixture.h"
#include "meetings/RecordingFolder.h"
#include "meetings_pulse/LateMicrophone.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "support/OwnSoundServer.h"
#include "support/ProgressingWait.h"

namespace tavlo::test {
namespace {

using Phase = meetings::MokuMeeting::Phase;
using namespace std::chrono_literals;

// Where sound begins and ends in a recording, in 10 ms blocks that sound (the
// mean level above a quiet room's).
struct Timeline {
    double seconds = 0;
    std::vector<bool> sounding;  // one entry per 10 ms

    static Timeline of(const QByteArray& file) {
        const meetings::DecodedAudio audio = meetings::decodeAudio(file);
        Timeline timeline;
        timeline.seconds = audio.seconds();
        const auto* samples = reinterpret_cast<const qint16*>(audio.samples.constData());
        const qint64 frames = audio.samples.size() / (2 * audio.channels);
        const qint64 block = audio.sampleRate / 100;
        for (qint64 start = 0; start + block <= frames; start += block) {
            double level = 0;
            for (qint64 i = start; i < start + block; ++i) level += std::abs(samples[i * audio.channels]) / 32768.0;
            timeline.sounding.push_back(level / double(block) > 0.05);
        }
        return timeline;
    }
    // The start of the `nth` stretch of sound (0 the first), in seconds; -1 when there are fewer.
    double onset(int nth) const {
        int found = -1;
        for (size_t i = 0; i < sounding.size(); ++i) {
            if (sounding[i] && (i == 0 || !sounding[i - 1]) && ++found == nth) return double(i) / 100.0;
        }
        return -1;
    }
    double soundingSeconds() const { return double(std::count(sounding.begin(), sounding.end(), true)) / 100.0; }
};

// The recorder as the program has it, on a sound server of the test's own:
// the application's sound through the server's module, the microphone
// ("nullmic") hearing whatever the server plays. The maker's server is the
// loopback one, which keeps the tracks it is sent.
class MeetingOnTheSoundServerTest : public MeetingTest {
protected:
    MeetingOnTheSoundServerTest() {
        server.route("POST", "/api/meetings/transcription", [this](const RecordedRequest& request) {
            sent.append(request.body);
            return Response::json(200, QJsonObject{{"text", QStringLiteral("metin")}});
        });
        server.route("POST", "/api/meetings/summary", [this](const RecordedRequest& request) {
            noteID = request.json().object().value("id").toString();
            return Response::json(200, QJsonObject{{"note", note().toJson()}});
        });
        meeting = std::make_unique<meetings::MokuMeeting>(soundServerServices(realMicrophone));
    }
    ~MeetingOnTheSoundServerTest() override {
        for (auto& program : programs) {
            program->kill();
            program->waitForFinished();
        }
    }

    meetings::MeetingServices soundServerServices(meetings::Microphone& microphone) {
        const meetings::MeetingServices fake = services();
        // The real captures time their sound by the system's clock; the recorder's ticks stay the test's.
        return meetings::MeetingServices{fake.scheduler,
                                         core::systemClock(),
                                         fake.sleepAndLock,
                                         fake.content,
                                         realCapture,
                                         microphone,
                                         fake.activity,
                                         fake.notes,
                                         fake.request,
                                         fake.onboardingComplete,
                                         fake.signedIn,
                                         fake.aiRemaining,
                                         fake.refreshUsage,
                                         fake.cancelVoice,
                                         fake.showReply,
                                         fake.fileSync,
                                         fake.recordingDirectory,
                                         fake.earlierRecordingDirectories,
                                         fake.tellSetAside};
    }

    server::MokuNote note() const {
        return server::MokuNote(QStringLiteral("N-") + noteID.left(8), QStringLiteral("Özet"), QStringLiteral("içerik"),
                                QStringLiteral("inbox"), QStringLiteral("meeting"), 1,
                                QStringLiteral("2024-05-01T12:00:00Z"), 3, QStringList{});
    }

    // Uploads of the recording's tracks answer with its note.
    void routeUploads() {
        for (const char* source : {"app", "microphone"})
            server.route("PUT", "/api/meetings/" + meeting->requestID() + "/audio/" + source,
                         [this](const RecordedRequest&) {
                             return Response::json(200, QJsonObject{{"note", note().toJson()}});
                         });
    }

    // A mono tone file of `seconds`.
    QString tone(const QString& name, double seconds, int frequency = 440) {
        const QString path = temporary.filePath(name);
        EXPECT_EQ(
            QProcess::execute("sox", {"-n", "-r", "48000", "-c", "1", "-b", "16", path, "synth",
                                      QString::number(seconds), "sine", QString::number(frequency), "vol", "0.5"}),
            0);
        return path;
    }

    QProcess* run(const QString& program, const QStringList& arguments) {
        auto* process = new QProcess();
        programs.emplace_back(process);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Records the program `pid` under `id`, from now.
    void recordProgram(qint64 pid, const QString& id) {
        addApplication(QStringLiteral("Oynatıcı"), id, pid);
        await(meeting->loadApplications());
        meeting->setApplicationID(id);
        await(meeting->start());
        ASSERT_EQ(meeting->phase(), Phase::Recording) << meeting->message().toStdString();
    }

    // Sends a speaking program (a line read, a second of speech, then "spoke") its word, and returns once the
    // speech has played out and reached the application's track, with the silence before it.
    void speakOnce(QProcess* speaker) {
        const qint64 before = meeting->applicationFramesWritten();
        const auto written = [&] { return meeting->applicationFramesWritten() - before; };
        speaker->write("go\n");
        ASSERT_TRUE(waitWhileProgressing([&] { return speaker->canReadLine(); }, written))
            << "the program never spoke; " << written() << " frames written since it was told to";
        speaker->readLine();
        // The capture hands its sound over a quarter of a second at a time, as the sound server gives it however
        // slowly a loaded machine does; the last part of one, shorter, comes with its next sound or its stop.
        constexpr qint64 kHandOver = 48000 / 4;
        ASSERT_TRUE(waitWhileProgressing([&] { return written() > 48000 - kHandOver; }, written))
            << "the speech never reached the application's track: " << written() << " frames of 48000 written";
    }

    // Ticks the recorder's clock, which reads the microphone's meter, until the microphone has been heard.
    bool microphoneHeard() {
        return QTest::qWaitFor(
            [&] {
                if (meeting->phase() == Phase::Recording) clock.advance(1s);
                return meeting->microphoneHasSound();
            },
            20000);
    }

    // Finishes and hands back the tracks sent to the maker's server: the application's, then the microphone's.
    std::pair<Timeline, Timeline> finishedTracks() {
        routeUploads();
        await(meeting->finish());
        EXPECT_EQ(meeting->phase(), Phase::Complete) << meeting->message().toStdString();
        EXPECT_EQ(sent.size(), 2);
        if (sent.size() != 2) return {};
        return {Timeline::of(sent[0]), Timeline::of(sent[1])};
    }

    OwnSoundServer sound;
    platform::PulseApplicationAudioCapture realCapture;
    app::PulseMicrophone realMicrophone{fileSync};
    std::vector<std::unique_ptr<QProcess>> programs;
    QList<QByteArray> sent;
    QString noteID;
};

// The sound server ends mid-meeting and starts again: what was recorded waits,
// whole, for the user's word; a failed start leaves nothing behind; once the
// server is back a new meeting records both sources again.
TEST_F(MeetingOnTheSoundServerTest, ARestartOfTheServerKeepsTheRecordingAndRecordingGoesOnAfter) {
    ASSERT_TRUE(sound.started());
    const QString long_tone = tone("long.wav", 60);
    QProcess* player = run("paplay", {long_tone});
    recordProgram(player->processId(), "paplay.app");
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->applicationFramesWritten() >= 48000; }, 20000));
    ASSERT_TRUE(microphoneHeard());
    const double written = double(meeting->applicationFramesWritten()) / 48000;

    sound.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Failed && !meeting->active(); }, 20000))
        << meeting->message().toStdString();
    EXPECT_TRUE(meeting->canRetry()) << "“Kaydı tamamla” is not offered";
    EXPECT_TRUE(meeting->message().contains("“Kaydı tamamla”")) << meeting->message().toStdString();
    const QString folder = *meeting->directory();
    const auto application = probeAudioFile(QDir(folder).filePath("meeting.m4a"));
    const auto microphone = probeAudioFile(QDir(folder).filePath("microphone.m4a"));
    ASSERT_TRUE(application && microphone) << "the stopped recording's files do not play";
    EXPECT_GE(application->seconds, written);
    EXPECT_GE(microphone->seconds, 0.5);

    // “Kaydı başlat” discards nothing while the recording waits.
    await(meeting->start());
    EXPECT_EQ(meeting->directory(), folder);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("meeting.m4a")));

    // “Kaydı tamamla” makes its note from both tracks.
    routeUploads();
    await(meeting->process());
    ASSERT_EQ(meeting->phase(), Phase::Complete) << meeting->message().toStdString();
    ASSERT_EQ(sent.size(), 2);
    // The tone whole from when the player was taken up, which a busy machine may put off past the capture's start.
    const Timeline kept = Timeline::of(sent[0]);
    ASSERT_GE(kept.onset(0), 0) << "the application's track holds no sound";
    EXPECT_GE(kept.soundingSeconds(), written - kept.onset(0) - 0.05) << "the tone starts at " << kept.onset(0);
    EXPECT_GE(Timeline::of(sent[1]).soundingSeconds(), 0.5);

    // Without a server a start fails, and leaves no folder behind.
    meeting->reset();
    await(meeting->loadApplications());
    await(meeting->start());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recordingFolders().isEmpty(); }, 20000))
        << recordingFolders().join(", ").toStdString();

    // Back, the server records the application and the microphone again.
    ASSERT_TRUE(sound.start());
    QProcess* again = run("paplay", {long_tone});
    recordProgram(again->processId(), "paplay-again.app");
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->applicationFramesWritten() >= 48000; }, 20000));
    EXPECT_TRUE(microphoneHeard()) << "the microphone does not record after the server's restart";
}

// A program that opens a sound stream only while it speaks: its track keeps
// the meeting's time, silent between, and lines up with the microphone's.
TEST_F(MeetingOnTheSoundServerTest, AProgramSilentBetweenItsStreamsKeepsTheMeetingsTime) {
    ASSERT_TRUE(sound.started());
    const QString speech = tone("speech.wav", 1);
    // Each line the test sends makes the program keep silent for two seconds, then speak one second on a stream of
    // its own; "spoke" says the stream has played out. The silences are the program's behaviour under test, and the
    // test goes on only on what the program and the recorder report.
    QProcess* speaker = run("sh", {"-c", "while read go; do sleep 2; paplay '" + speech + "'; echo spoke; done"});
    recordProgram(speaker->processId(), "speaker.app");
    ASSERT_NO_FATAL_FAILURE(speakOnce(speaker));
    ASSERT_NO_FATAL_FAILURE(speakOnce(speaker));
    ASSERT_TRUE(microphoneHeard());
    const auto [application, microphone] = finishedTracks();

    ASSERT_GE(application.onset(1), 0) << "the application's second stretch of speech is missing";
    ASSERT_GE(microphone.onset(1), 0) << "the microphone's second stretch of speech is missing";
    // The microphone started a few milliseconds after the application's capture.
    EXPECT_NEAR(application.seconds, microphone.seconds, 0.3);
    EXPECT_NEAR(application.onset(0), microphone.onset(0), 0.15);
    EXPECT_NEAR(application.onset(1), microphone.onset(1), 0.15);
    EXPECT_GE(application.onset(0), 1.8) << "the silence before the first speech was dropped";
    // A second of speech and at least the two seconds of silence after it; a busy machine may start the program's
    // next stream later, never sooner, and the microphone's onsets above tell the exact gap.
    EXPECT_GE(application.onset(1) - application.onset(0), 2.7) << "the silence between the streams was dropped";
}

// The recorded program quits: the user is told its sound is lost, and the
// program started again is recorded again, on the meeting's time.
TEST_F(MeetingOnTheSoundServerTest, TheProgramQuittingIsToldAndItsRestartIsRecorded) {
    ASSERT_TRUE(sound.started());
    const QString long_tone = tone("long.wav", 60);
    QProcess* player = run("ffplay", {"-nodisp", "-loglevel", "error", long_tone});
    recordProgram(player->processId(), "ffplay");
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->applicationFramesWritten() >= 48000; }, 20000));
    EXPECT_EQ(meeting->message(), "Toplantı sesi ve mikrofon kaydediliyor.");

    player->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->message().contains("kapandı"); }, 20000))
        << "the user is not told: " << meeting->message().toStdString();
    EXPECT_EQ(meeting->message(),
              "Oynatıcı kapandı; sesi kaydedilmiyor. Mikrofon kaydı sürüyor; Oynatıcı yeniden açılınca sesi yine "
              "kaydedilir.");
    EXPECT_EQ(meeting->phase(), Phase::Recording);
    const qint64 before = meeting->applicationFramesWritten();

    run("ffplay", {"-nodisp", "-loglevel", "error", long_tone});
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->message() == "Toplantı sesi ve mikrofon kaydediliyor."; }, 20000))
        << "the program started again was not picked up";
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->applicationFramesWritten() >= before + 48000; }, 20000));
    ASSERT_TRUE(microphoneHeard());
    const auto [application, microphone] = finishedTracks();
    ASSERT_GE(application.onset(1), 0) << "the restarted program's sound is missing";
    EXPECT_NEAR(application.seconds, microphone.seconds, 0.3);
    EXPECT_NEAR(application.onset(1), microphone.onset(1), 0.15);
}

// The microphone opens long after the application's capture, as a busy machine may open it: both tracks keep the
// meeting's time from its start, so what both heard lies at the same time in each.
TEST_F(MeetingOnTheSoundServerTest, AMicrophoneOpeningLateKeepsTheMeetingsTime) {
    ASSERT_TRUE(sound.started());
    LateMicrophone lateMicrophone(realMicrophone);
    meeting = std::make_unique<meetings::MokuMeeting>(soundServerServices(lateMicrophone));
    const QString speech = tone("speech.wav", 1);
    // A second of speech on a stream of its own for each line the test sends; "spoke" once it has played out.
    QProcess* speaker = run("sh", {"-c", "while read go; do paplay '" + speech + "'; echo spoke; done"});
    addApplication(QStringLiteral("Oynatıcı"), "speaker.app", speaker->processId());
    await(meeting->loadApplications());
    meeting->setApplicationID("speaker.app");
    QCoro::Task<> starting = meeting->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lateMicrophone.waiting; }, 20000)) << "the microphone was never opened";
    // Heard by the application's capture alone: the microphone is not open yet.
    ASSERT_NO_FATAL_FAILURE(speakOnce(speaker));
    lateMicrophone.letOpen();
    await(std::move(starting));
    ASSERT_EQ(meeting->phase(), Phase::Recording) << meeting->message().toStdString();
    ASSERT_NO_FATAL_FAILURE(speakOnce(speaker));
    ASSERT_TRUE(microphoneHeard());
    const auto [application, microphone] = finishedTracks();

    ASSERT_GE(application.onset(1), 0) << "the application's second speech is missing";
    ASSERT_GE(microphone.onset(0), 0) << "the microphone heard nothing";
    EXPECT_LT(microphone.onset(1), 0) << "the microphone heard the speech before it opened";
    EXPECT_NEAR(application.onset(1), microphone.onset(0), 0.15);
    EXPECT_NEAR(application.seconds, microphone.seconds, 0.3);
}

// A finish is closing the microphone's file when the recorder's owner lets the recorder go, or when the program
// quits: the file is closed whole before either returns, and nothing is synced through what the owner frees after.
TEST_F(MeetingOnTheSoundServerTest, AMicrophoneStoppingWhenItsOwnerGoesOrQuitsUsesNothingTheOwnerFrees) {
    ASSERT_TRUE(sound.started());
    const QProcess* program = run("sleep", {"600"});
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "the program quits" : "the recorder goes");
        LentFileSync lent;
        app::PulseMicrophone lentMicrophone{lent};
        meeting = std::make_unique<meetings::MokuMeeting>(soundServerServices(lentMicrophone));
        const auto lentBack = qScopeGuard(
            [this] { meeting = std::make_unique<meetings::MokuMeeting>(soundServerServices(realMicrophone)); });
        ASSERT_NO_FATAL_FAILURE(recordProgram(program->processId(), QStringLiteral("sleeper.app")));
        const QString file = QDir(*meeting->directory()).filePath(meetings::kMicrophoneAudioFile);
        ASSERT_TRUE(waitUntil([&] { return lent.hasSynced(file); })) << "the microphone's file was never begun";
        QCoro::Task<> finishing = meeting->finish();
        if (quitting)
            meeting->closeForQuit();
        else
            meeting.reset();
        lent.takeBack();
        await(std::move(finishing));
        EXPECT_EQ(lent.syncedAfterTakenBack(), QStringList{});
        EXPECT_TRUE(probeAudioFile(file)) << "the microphone's file was not closed whole";
    }
}

}  // namespace
}  // namespace tavlo::test
