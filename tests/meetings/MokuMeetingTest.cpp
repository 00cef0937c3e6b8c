#include <sys/stat.h>

#include "core/NotificationBus.h"
#include "meetings/AudioFileProbe.h"
#include "meetings/MeetingApplicationEligibility.h"
#include "meetings/MeetingError.h"
#include "meetings/MeetingFixture.h"
#include "meetings/ToneBuffer.h"
#include "support/ProgressingWait.h"

namespace tavlo::test {
namespace {

using meetings::MeetingActivity;
using meetings::MeetingApplicationEligibility;
using Phase = meetings::MokuMeeting::Phase;
using namespace std::chrono_literals;

int countPosts(const std::function<void()>& action) {
    QObject context;
    int posts = 0;
    core::NotificationBus::shared().observe(MeetingActivity::didChange, &context, [&](const auto&) { ++posts; });
    action();
    return posts;
}

TEST(MeetingActivityTest, PostsOnlyWhenActivityChanges) {
    MeetingActivity activity(core::NotificationBus::shared());
    EXPECT_EQ(countPosts([&] {
                  activity.setIsActive(true);
                  activity.setIsActive(true);
              }),
              1);
    EXPECT_EQ(countPosts([&] {
                  activity.setRecording(true);
                  activity.setElapsed(5);
                  activity.setStatus(QStringLiteral("x"));
              }),
              0);
    EXPECT_EQ(countPosts([&] { activity.setIsActive(false); }), 1);
}

TEST(MeetingApplicationEligibilityTest, AcceptsOnlyOrdinaryVisibleOtherApplications) {
    const QSet<qint64> regular{10, 11};
    const QSet<qint64> visible{10, 12};
    struct Case {
        const char* name;
        QString appName;
        QString bundle;
        qint64 pid;
        std::optional<QString> own;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"ordinary", "Meet", "meet", 10, QStringLiteral("tavlo"), true},
        {"blank name", " \n\t", "meet", 10, QStringLiteral("tavlo"), false},
        {"no identifier", "Meet", "", 10, QStringLiteral("tavlo"), false},
        {"blank identifier passes", "Meet", "  ", 10, QStringLiteral("tavlo"), true},
        {"another copy of this program", "Tavlo", "tavlo", 10, QStringLiteral("tavlo"), false},
        {"own identifier differs only in case", "Tavlo", "Tavlo", 10, QStringLiteral("tavlo"), true},
        {"this process without an identifier", "Tavlo", "tavlo", 99, std::nullopt, false},
        {"not regular", "Meet", "meet", 12, std::nullopt, false},
        {"no visible window", "Meet", "meet", 11, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeetingApplicationEligibility::accepts(c.appName, c.bundle, c.pid, c.own, 99, regular, visible),
                  c.accepted);
    }
}

class MokuMeetingTest : public MeetingTest {};

TEST_F(MokuMeetingTest, ApplicationListKeepsEligibleOnesOncePerIdentifierInNameOrder) {
    addApplication(QStringLiteral("zoom"), QStringLiteral("zoom"), 5001);
    addApplication(QStringLiteral("Zoom second copy"), QStringLiteral("zoom"), 5002);
    addApplication(QStringLiteral("Araç"), QStringLiteral("tool"), 5003, QSize(119, 600));
    addApplication(QStringLiteral("Exact"), QStringLiteral("exact"), 5004, QSize(120, 80));
    addApplication(QStringLiteral("Panel"), QStringLiteral("panel"), 5005, QSize(800, 600), 3);
    addApplication(QStringLiteral("Agent"), QStringLiteral("agent"), 5006, QSize(800, 600), 0, false);
    meeting->setApplicationID(QStringLiteral("zoom"));
    await(meeting->loadApplications());
    QStringList listed;
    for (const auto& application : meeting->applications()) {
        listed << QStringLiteral("%1:%2").arg(application.name).arg(application.processId);
    }
    EXPECT_EQ(listed, QStringList({"Exact:5004", "Toplantı:4242", "zoom:5001"}));
    EXPECT_EQ(meeting->applicationID(), "zoom");
    EXPECT_EQ(meeting->message(), "");

    // A selection that went away moves to the first in name order.
    content.content.applications.removeIf([](const auto& a) { return a.bundleIdentifier == "zoom"; });
    await(meeting->loadApplications());
    EXPECT_EQ(meeting->applicationID(), "exact");
}

TEST_F(MokuMeetingTest, ApplicationListExplainsAnEmptyListAndARefusal) {
    content.content.applications.clear();
    await(meeting->loadApplications());
    EXPECT_EQ(meeting->applicationID(), "");
    EXPECT_EQ(meeting->message(), "Kaydetmek istediğin toplantı uygulamasını açıp yenile.");

    content.refused = true;
    await(meeting->loadApplications());
    // It names what Linux needs, not another system's privacy settings.
    EXPECT_EQ(meeting->message(),
              "Uygulama sesine erişim gerekiyor. Masaüstünün pencere listesinin okunabildiğini (X11 ya da XWayland) "
              "ve ses sunucusunun (PipeWire veya PulseAudio) çalıştığını kontrol edip yeniden dene.");

    // Any other failure of the read reaches the user as itself.
    content.refused = false;
    content.failure = std::make_exception_ptr(meetings::MeetingError(QStringLiteral("Pencere listesi okunamadı.")));
    await(meeting->loadApplications());
    EXPECT_EQ(meeting->message(), "Pencere listesi okunamadı.");
}

TEST_F(MokuMeetingTest, StartGatesRefuseWithoutAChange) {
    struct Gate {
        const char* name;
        std::function<void()> close;
        QString message;
    };
    const std::vector<Gate> gates{
        {"onboarding", [this] { onboardingComplete = false; }, ""},
        {"signed out", [this] { signedIn = false; }, ""},
        {"allowance used", [this] { aiRemaining = 0; }, "AI hakkın tamamlandı. Yeni toplantı kaydını başlatamıyorum."},
        {"nothing loaded", [] {}, "Önce uygulamaları getir ve toplantı uygulamasını seç."},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        meeting = std::make_unique<meetings::MokuMeeting>(services());
        onboardingComplete = signedIn = true;
        aiRemaining.reset();
        gate.close();
        await(meeting->start());
        EXPECT_EQ(meeting->phase(), Phase::Idle);
        EXPECT_EQ(meeting->message(), gate.message);
        EXPECT_EQ(microphone.accessRequests, 0);
    }
}

TEST_F(MokuMeetingTest, StartRecordsIntoAPrivateFolderAndMirrorsTheActivity) {
    aiRemaining = 3;
    meeting->setManualNotes(QStringLiteral("önceki"));
    startRecording();
    EXPECT_EQ(voiceCancels, 1);
    EXPECT_EQ(meeting->message(), "Toplantı sesi ve mikrofon kaydediliyor.");
    EXPECT_TRUE(activity.isActive());
    EXPECT_TRUE(activity.recording());
    EXPECT_EQ(activity.status(), meeting->message());
    ASSERT_EQ(recordingFolders().size(), 1);
    // In a folder that outlasts a restart, made private by the first recording, its entry on the disk.
    EXPECT_TRUE(meeting->directory()->startsWith(recordingDirectory() + u'/'));
    for (const QString& folder : {recordingDirectory(), *meeting->directory()}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder.toStdString();
    }
    ASSERT_FALSE(fileSync.synced().isEmpty());
    EXPECT_EQ(fileSync.synced().first().path, recordingDirectory());
    EXPECT_EQ(capture.last()->processId, 4242);
    EXPECT_TRUE(capture.last()->capturing);
    EXPECT_TRUE(microphone.last()->recording);
    EXPECT_EQ(meeting->manualNotes(), "önceki");

    // Already active: nothing happens, not even a reading of the desktop.
    await(meeting->start());
    EXPECT_EQ(capture.streams.size(), 1);
    const int reads = content.reads;
    content.refused = true;
    await(meeting->loadApplications());
    EXPECT_EQ(content.reads, reads);
    EXPECT_EQ(meeting->message(), "Toplantı sesi ve mikrofon kaydediliyor.");
}

TEST_F(MokuMeetingTest, DeniedMicrophoneFailsBeforeAnyFolderExists) {
    microphone.granted = false;
    await(meeting->loadApplications());
    await(meeting->start());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), "Mikrofon izni verilmedi. Masaüstü ayarlarından Zibo Vude için mikrofonu aç.");
    EXPECT_TRUE(recordingFolders().isEmpty());
}

TEST_F(MokuMeetingTest, SetUpFailuresRemoveTheFolder) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    const std::vector<Case> cases{
        {"microphone", [this] { microphone.records = false; }, "Mikrofon kaydı başlatılamadı."},
        {"capture", [this] { capture.holdStarts = true; }, "Ses yok"},
    };
    microphone.holdStops = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        microphone.records = true;
        capture.holdStarts = false;
        meeting = std::make_unique<meetings::MokuMeeting>(services());
        c.arrange();
        await(meeting->loadApplications());
        const size_t recordersBefore = microphone.recorders.size();
        auto starting = meeting->start();
        if (capture.holdStarts) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return capture.last() && capture.last()->starts == 1; }, 20'000));
            capture.last()->startFailure = QStringLiteral("Ses yok");
            capture.last()->release();
        }
        // Removed while the microphone's own thread still closes or removes its file, the folder would stay.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return microphone.recorders.size() > recordersBefore && microphone.last()->stopped; }, 20'000));
        // Nothing marks a teardown that waits, so the check waits for the removal that does not: one not waiting for
        // the microphone follows the application file's closing on the sink's worker, within milliseconds.
        EXPECT_FALSE(QTest::qWaitFor([&] { return recordingFolders().isEmpty(); }, 500))
            << "removed while the microphone still held its file";
        EXPECT_EQ(recordingFolders().size(), 1) << "removed while the microphone still held its file";
        microphone.last()->release();
        await(std::move(starting));
        EXPECT_EQ(meeting->phase(), Phase::Failed);
        EXPECT_EQ(meeting->message(), c.message);
        EXPECT_TRUE(recordingFolders().isEmpty());
        EXPECT_FALSE(meeting->canRetry());
    }
}

TEST_F(MokuMeetingTest, ResetWhileTheCaptureStartsLeavesTheRecorderIdle) {
    capture.holdStarts = true;
    await(meeting->loadApplications());
    auto starting = meeting->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.last() && capture.last()->starts == 1; }, 20'000));
    meeting->reset();
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    EXPECT_FALSE(activity.isActive());
    capture.last()->release();
    await(std::move(starting));
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    // Stopped by the reset's teardown and by the start that owned it.
    EXPECT_EQ(capture.stops, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recordingFolders().isEmpty(); }, 20'000));
}

TEST_F(MokuMeetingTest, ClockCountsOnlyRecordedTimeAndFinishesAtHalfAnHour) {
    startRecording();
    clock.advance(59s);
    EXPECT_EQ(meeting->elapsedLabel(), "00:59");
    await(meeting->pause());
    EXPECT_EQ(meeting->phase(), Phase::Paused);
    EXPECT_EQ(meeting->message(), "Duraklatıldı. Ses alınmıyor.");
    EXPECT_TRUE(activity.isActive());
    EXPECT_FALSE(activity.recording());
    clock.advance(600s);
    EXPECT_EQ(meeting->elapsed(), 59);
    await(meeting->resume());
    EXPECT_EQ(meeting->phase(), Phase::Recording);
    clock.advance(1740s);
    EXPECT_EQ(meeting->elapsed(), 1799);
    EXPECT_EQ(meeting->phase(), Phase::Recording);
    clock.advance(1s);
    EXPECT_EQ(activity.elapsed(), 1800);
    EXPECT_EQ(meeting->elapsedLabel(), "30:00");
    // No sound was heard, so processing ends with nothing to transcribe, once the application's track has taken its
    // half an hour of silence, however long a loaded machine takes to write it.
    EXPECT_TRUE(waitWhileProgressing([&] { return meeting->phase() == Phase::Failed; },
                                     [&] { return meeting->applicationFramesWritten(); }))
        << "phase " << int(meeting->phase()) << " \"" << meeting->message().toStdString() << "\" after "
        << meeting->applicationFramesWritten() << " frames of the application's track";
    EXPECT_TRUE(meeting->message().endsWith("Anlaşılır konuşma alınamadı."));
    EXPECT_TRUE(meeting->canRetry());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(MokuMeetingTest, SleepAndScreenLockPauseOnlyARunningRecording) {
    startRecording();
    sleepAndLock.emitWillSleep();
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Paused; }, 20'000));
    sleepAndLock.emitScreenLocked();
    EXPECT_EQ(capture.last()->stops, 1);
    await(meeting->resume());
    sleepAndLock.emitScreenLocked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Paused; }, 20'000));
    EXPECT_EQ(capture.last()->stops, 2);
    meeting->reset();
    sleepAndLock.emitWillSleep();
    EXPECT_EQ(meeting->phase(), Phase::Idle);
}

TEST_F(MokuMeetingTest, AFailedFinishKeepsTheFilesUntilAReset) {
    startRecording();
    capture.last()->stopFailure = QStringLiteral("Akış durmadı");
    await(meeting->finish());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), "Kayıt tamamlanamadı: Akış durmadı");
    EXPECT_FALSE(meeting->canRetry());
    EXPECT_EQ(recordingFolders().size(), 1);
    EXPECT_FALSE(activity.isActive());

    // A new start discards the old recording first.
    capture.last()->stopFailure.reset();
    meeting->setManualNotes(QStringLiteral("eski"));
    meeting->setTitle(QStringLiteral("Kalan başlık"));
    await(meeting->start());
    EXPECT_EQ(meeting->phase(), Phase::Recording);
    EXPECT_EQ(meeting->manualNotes(), "");
    EXPECT_EQ(meeting->title(), "Kalan başlık");
    EXPECT_TRUE(QTest::qWaitFor([&] { return recordingFolders().size() == 1; }, 20'000));
}

TEST_F(MokuMeetingTest, PauseFailureAndResumeFailure) {
    startRecording();
    capture.last()->stopFailure = QStringLiteral("x");
    await(meeting->pause());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), "Kayıt durdurulamadı. Oturumu silip yeniden başlat.");

    meeting->reset();
    capture.last()->stopFailure.reset();
    startRecording();
    await(meeting->pause());
    microphone.last()->records = false;
    await(meeting->resume());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), "Mikrofon yeniden başlatılamadı.");
}

TEST_F(MokuMeetingTest, FinishFromPausedDoesNotStopTheCaptureAgain) {
    startRecording();
    await(meeting->pause());
    EXPECT_EQ(capture.stops, 1);
    capture.last()->holdStops = true;
    // Held at the microphone's stop, the finish is seen under way, however soon the rest of it would end.
    microphone.last()->holdStop = true;
    auto finishing = meeting->finish();
    EXPECT_EQ(meeting->phase(), Phase::Processing);
    EXPECT_EQ(meeting->message(), "Sesleri notuna dönüştürüyorum…");
    microphone.last()->release();
    await(std::move(finishing));
    EXPECT_EQ(capture.stops, 1);
}

// A finish still under way when the recorder's owner lets it go: the files are closed with what they hold while
// the recorder goes, and the finish's later steps sync nothing through what the owner then frees.
TEST_F(MokuMeetingTest, AFinishUnderWayWhenTheRecorderGoesUsesNothingItsOwnerFrees) {
    LentFileSync lent;
    meeting = std::make_unique<meetings::MokuMeeting>(services(&lent));
    microphone.holdStops = true;
    startRecording();
    capture.last()->deliver(toneBuffer(0, 4800));
    ASSERT_TRUE(waitUntil([&] { return meeting->applicationFramesWritten() == 4800; }))
        << meeting->applicationFramesWritten() << " frames written of 4800";
    const QString file = QDir(*meeting->directory()).filePath(QStringLiteral("meeting.m4a"));
    clock.advance(2s);
    auto finishing = meeting->finish();
    FakeMicrophoneRecorder* stopping = microphone.last();
    ASSERT_TRUE(stopping->stopped);
    meeting.reset();
    lent.takeBack();
    stopping->release();
    await(std::move(finishing));
    EXPECT_EQ(lent.syncedAfterTakenBack(), QStringList{});
    const auto facts = probeAudioFile(file);
    ASSERT_TRUE(facts) << "the application's file was not closed whole";
    EXPECT_NEAR(facts->seconds, 0.1, 0.05);
    meeting = std::make_unique<meetings::MokuMeeting>(services());
}

const QString kInterruptedHint = QStringLiteral(
    " O ana kadar kaydedileni notuna dönüştürmek için “Kaydı tamamla”ya, silmek için “Kaydı iptal et”e bas.");

TEST_F(MokuMeetingTest, BrokenSourcesStopOnlyTheCurrentRecording) {
    startRecording();
    auto* firstStream = capture.last();
    await(meeting->pause());
    firstStream->failWithError(QStringLiteral("gitti"));
    EXPECT_EQ(meeting->phase(), Phase::Paused);
    await(meeting->resume());
    firstStream->failWithError(QStringLiteral("gitti"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Failed; }, 20'000));
    EXPECT_EQ(meeting->message(), "Toplantı sesi kesildi. Kayıt durduruldu: gitti" + kInterruptedHint);
    EXPECT_TRUE(meeting->canRetry());

    meeting->reset();
    startRecording();
    QPointer<FakeMicrophoneRecorder> earlierMicrophone = microphone.last();
    earlierMicrophone->holdStop = true;
    meeting->reset();
    startRecording();
    earlierMicrophone->breakOff();
    earlierMicrophone->release();
    EXPECT_EQ(meeting->phase(), Phase::Recording);
    microphone.last()->breakOff();
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Failed; }, 20'000));
    EXPECT_EQ(meeting->message(), "Mikrofon kaydı kesildi." + kInterruptedHint);
    EXPECT_TRUE(meeting->canRetry());
}

// The recorded program quits mid-meeting: the microphone records on and the
// user learns the program's sound is lost, until it is started again.
TEST_F(MokuMeetingTest, TheApplicationQuittingIsToldUntilItIsStartedAgain) {
    const QString lost = QStringLiteral(
        "Toplantı kapandı; sesi kaydedilmiyor. Mikrofon kaydı sürüyor; Toplantı yeniden açılınca sesi yine "
        "kaydedilir.");
    startRecording();
    capture.last()->endApplication();
    EXPECT_EQ(meeting->phase(), Phase::Recording);
    EXPECT_EQ(meeting->message(), lost);
    await(meeting->pause());
    EXPECT_EQ(meeting->message(), "Duraklatıldı. Ses alınmıyor.");
    await(meeting->resume());
    EXPECT_EQ(meeting->message(), lost);
    capture.last()->startApplicationAgain();
    EXPECT_EQ(meeting->message(), "Toplantı sesi ve mikrofon kaydediliyor.");
    // A new recording starts with the program's sound taken.
    capture.last()->endApplication();
    meeting->reset();
    startRecording();
    EXPECT_EQ(meeting->message(), "Toplantı sesi ve mikrofon kaydediliyor.");
}

// A source that stops by itself (the sound server restarted) leaves a recording
// that only the user's word ends: a start keeps it, "Kaydı tamamla" makes its note.
TEST_F(MokuMeetingTest, AnInterruptedRecordingIsKeptUntilTheUserDecides) {
    startRecording();
    clock.advance(1s);
    capture.last()->failWithError(QStringLiteral("sunucu gitti"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Failed; }, 20'000));
    ASSERT_TRUE(meeting->canRetry());
    const QString folder = *meeting->directory();
    // Both files were closed with what they held: the microphone's on its stop.
    EXPECT_EQ(capture.stops, 1);
    QFile microphoneFile(QDir(folder).filePath("microphone.m4a"));
    ASSERT_TRUE(microphoneFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(microphoneFile.readAll(), "microphone-audio");
    // The application's track keeps the recording's second, silent as it was.
    const auto facts = probeAudioFile(QDir(folder).filePath("meeting.m4a"));
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->seconds, 1.0, 0.05);

    await(meeting->loadApplications());
    await(meeting->start());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->directory(), folder);
    EXPECT_TRUE(QFileInfo::exists(folder));
    EXPECT_EQ(capture.streams.size(), 1) << "a start while a recording waits began another";
}

// A recording left running for days still places its sound to the sample.
TEST(RecordingClockTest, SoundDaysIntoARecordingIsPlacedToTheSample) {
    platform::RecordingClock recording;
    recording.run(platform::RecordingClock::Moment(0));
    EXPECT_EQ(recording.framesAt(std::chrono::hours(60) + 250ms, 48000), qint64(60) * 3600 * 48000 + 12000);
}

// The application's capture and the microphone place their sound on one clock, the meeting's, whichever opens
// later: it runs from the start and stands still while the recording is paused.
TEST_F(MokuMeetingTest, BothCapturesPlaceTheirSoundOnTheMeetingsTime) {
    startRecording();
    const std::shared_ptr<const platform::RecordingClock> recording = capture.last()->clock;
    ASSERT_TRUE(recording);
    EXPECT_EQ(microphone.last()->clock, recording) << "the microphone keeps a time of its own";
    const auto recorded = [&] { return recording->framesAt(clock.uptime(), 48000); };
    EXPECT_EQ(recorded(), 0);
    clock.advance(2s);
    EXPECT_EQ(recorded(), 2 * 48000);
    await(meeting->pause());
    clock.advance(5s);
    EXPECT_EQ(recorded(), 2 * 48000) << "the paused time counts";
    await(meeting->resume());
    clock.advance(1s);
    EXPECT_EQ(recorded(), 3 * 48000);
    // Sound captured before the pause lies where it was captured; sound captured while paused, where it stopped.
    EXPECT_EQ(recording->framesAt(clock.uptime() - 6500ms, 48000), 48000 + 24000);
    EXPECT_EQ(recording->framesAt(clock.uptime() - 3s, 48000), 2 * 48000);

    // The application's track, silent here, lasts as long as the recording.
    capture.last()->failWithError(QStringLiteral("sunucu gitti"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Failed; }, 20'000));
    const auto facts = probeAudioFile(QDir(*meeting->directory()).filePath("meeting.m4a"));
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->seconds, 3.0, 0.05);
}

// The meeting ends when the user finishes it: a capture slow to let go adds no silence to the application's track,
// which would then outlast the microphone's.
TEST_F(MokuMeetingTest, AFinishedMeetingEndsWhenItIsFinishedHoweverLongItsCaptureTakesToStop) {
    startRecording();
    clock.advance(2s);
    capture.last()->holdStops = true;
    auto finishing = meeting->finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.last()->stops == 1; }, 20'000));
    clock.advance(5s);
    capture.last()->release();
    await(std::move(finishing));
    // Nothing was heard, so the recording waits, whole, for the user's word.
    ASSERT_EQ(meeting->phase(), Phase::Failed) << meeting->message().toStdString();
    const auto facts = probeAudioFile(QDir(*meeting->directory()).filePath("meeting.m4a"));
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->seconds, 2.0, 0.05);
}

TEST_F(MokuMeetingTest, NotesAreAddedOnlyWhileRecordingAndWithinTheLimit) {
    EXPECT_FALSE(meeting->appendNote(QStringLiteral("boşta")));
    startRecording();
    EXPECT_TRUE(meeting->appendNote(QStringLiteral("ilk")));
    EXPECT_TRUE(meeting->appendNote(QString()));
    EXPECT_EQ(meeting->manualNotes(), "ilk\n");
    meeting->setManualNotes(QString(19990, QLatin1Char('a')));
    EXPECT_FALSE(meeting->appendNote(QStringLiteral("0123456789")));
    // Nine more characters reach the limit exactly; the line break is not counted.
    EXPECT_TRUE(meeting->appendNote(QStringLiteral("👩‍👩‍👧ğüşıöçİ€")));
    await(meeting->pause());
    EXPECT_FALSE(meeting->appendNote(QStringLiteral("x")));
}

TEST_F(MokuMeetingTest, ElapsedLabelFormats) {
    EXPECT_EQ(meeting->elapsedLabel(), "00:00");
    startRecording();
    clock.advance(60s);
    EXPECT_EQ(meeting->elapsedLabel(), "01:00");
}

}  // namespace
}  // namespace tavlo::test
